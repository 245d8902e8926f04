#pragma once

#include <atomic>
#include <thread>

namespace hoplark {

struct ProfileParts;

/// The thread that does all of the profile's network work, in passes. A pass goes as far as it can, and the next one
/// takes up what is left: so the game plays offline and catches up later. It never touches the scene.
class ProfileWorker {
public:
    explicit ProfileWorker(ProfileParts& parts) : parts_(parts) {}
    ~ProfileWorker() { StopThreadWaitSync(); }

    /// Does nothing if it is running.
    void StartThread();
    /// Cancels the request in flight, and returns with the caches written.
    void StopThreadWaitSync();

private:
    void Run();
    void Pass();
    /// After an exception has ended a pass.
    void PassEnded(const std::exception& error);
    void PassEnded();
    void FlushCaches();
    void ResumeFromDisk();
    void Greet();

    // Each of these says whether the pass can go on.

    bool EnsureRegistered();
    bool EnsureCounter();
    bool EnsureVariables();
    bool EnsureVaroint();
    bool EnsureSynchronized();

    void Synchronize();
    void SendWhatWaits();
    bool Fail(const char* reason);

    ProfileParts& parts_;
    std::atomic<bool> running_ = false;
    std::thread thread_;
};

}  // namespace hoplark
