#pragma once

#include <atomic>

namespace hoplark {

/// What the profile client's worker is busy with.
enum class ProfileClientState { Idle, Welcome, KeepAlive, Registering, Loading, Synchronizing, Connecting };

/// How the connection is doing: written by the worker, and shown to the player by the connection prompts.
struct NetworkStatus {
    std::atomic<ProfileClientState> networkState = ProfileClientState::Idle;
    std::atomic<bool> requireNetwork = false;        ///< start-up cannot go on without the backend
    std::atomic<bool> registrationFailed = false;    ///< no profile could be created
    std::atomic<bool> criticalNetworkError = false;  ///< an exception ended a pass
    std::atomic<bool> networkException = false;      ///< the last request failed
    std::atomic<bool> networkExceptionPulse = false;
    std::atomic<bool> diskFailing = false;  ///< the data folder would not be read or written in the last pass
};

}  // namespace hoplark
