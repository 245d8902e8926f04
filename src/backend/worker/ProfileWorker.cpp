#include "backend/worker/ProfileWorker.h"

#include "backend/worker/ProfileParts.h"

namespace hoplark {
namespace {

using State = ProfileClientState;

constexpr std::chrono::seconds kPauseWhileLoading(1);
constexpr std::chrono::seconds kPauseOnceLoaded(10);

}  // namespace

void ProfileWorker::StartThread() {
    if (running_.exchange(true)) return;
    parts_.web.wc.Resume();
    parts_.wakeUp.Open();
    thread_ = std::thread([this] { Run(); });
}

void ProfileWorker::StopThreadWaitSync() {
    if (!running_.exchange(false)) return;
    parts_.log.Debug("Waiting for profile client thread to finish");
    parts_.web.wc.Interrupt();
    parts_.wakeUp.Signal();
    thread_.join();
    FlushCaches();
    parts_.wakeUp.Close();
    parts_.status.networkState = State::Idle;
    parts_.log.Debug("Profile client thread exited successfully");
}

void ProfileWorker::Run() {
    NetworkStatus& status = parts_.status;
    // A first pass is made even if the stop has come already, so that what was queued early reaches the disk.
    do {
        if (status.criticalNetworkError) parts_.requests.AutoAbortRequests();
        // The game waits at its loading screen until the client is ready, so until then a failed pass, such as one
        // that met a garbled tuning reply, is tried again soon.
        const bool loaded = parts_.variables.Ready() && parts_.varoint.Ready() && parts_.readyForAction;
        parts_.wakeUp.Sleep(loaded ? kPauseOnceLoaded : kPauseWhileLoading);
        try {
            Pass();
            status.diskFailing = false;
        } catch (const WorkInterrupted&) {
            return;
        } catch (const FileError& error) {
            if (error.IsMissing()) {
                PassEnded(error);
            } else {
                // Said once for each spell of it: on a disk that has failed, every pass meets the same error.
                if (!status.diskFailing.exchange(true)) {
                    parts_.log.Error(fmt::format("The data folder cannot be read or written: {}", error.what()));
                }
                PassEnded();
            }
        } catch (const std::exception& error) {
            PassEnded(error);
        }
    } while (running_);
}

void ProfileWorker::PassEnded(const std::exception& error) {
    parts_.log.Error(fmt::format("Exception thrown in thread: {}", error.what()));
    PassEnded();
}

void ProfileWorker::PassEnded() {
    NetworkStatus& status = parts_.status;
    status.criticalNetworkError = true;
    if (status.networkState == State::Connecting) status.networkState = State::Idle;
}

void ProfileWorker::Pass() {
    // What needs only the disk comes first, as any request may take ten seconds to fail.
    FlushCaches();
    ResumeFromDisk();
    if (!running_) return;

    Greet();
    if (!EnsureRegistered()) return;
    parts_.registration.RenewToken();
    if (!EnsureCounter()) return;
    if (!parts_.tuning.Ready()) parts_.tuning.ReadTuningCache();
    if (!parts_.transactions.QueueReady()) parts_.transactions.ReadQueueCache();
    if (!EnsureVariables() || !EnsureVaroint() || !EnsureSynchronized()) return;
    FlushCaches();
    SendWhatWaits();
    parts_.status.networkState = State::Idle;
    parts_.status.criticalNetworkError = false;
}

void ProfileWorker::FlushCaches() {
    parts_.variables.WriteVariablesCache();
    parts_.varoint.WriteVarointCache();
}

void ProfileWorker::ResumeFromDisk() {
    if (parts_.registration.Registered()) return;
    parts_.status.networkState = State::Registering;
    parts_.registration.ResumeFromDisk();
    if (parts_.registration.Registered() && parts_.transactions.CounterReady()) parts_.transactions.ReadQueueCache();
}

void ProfileWorker::Greet() {
    if (parts_.web.lastAliveExpired()) parts_.web.hosts.HostSwap();
    // Asked again at every pass until it comes: a welcome that came garbled while other replies got through would
    // otherwise leave the game without the player's whereabouts, and so without the parks near them.
    if (parts_.welcome.hasBeenWelcomed) return;
    parts_.status.networkState = State::Welcome;
    parts_.welcome.RequestWelcome();
    parts_.status.networkState = State::Idle;
    if (!parts_.welcome.hasBeenWelcomed) parts_.log.Error("Did not get a welcome from the server");
}

bool ProfileWorker::EnsureRegistered() {
    if (parts_.registration.Registered()) return true;
    parts_.status.networkState = State::Registering;
    parts_.registration.CreateProfileWeb();
    return parts_.registration.Registered() || Fail("Unable to register. Server might be offline");
}

bool ProfileWorker::EnsureCounter() {
    if (parts_.transactions.CounterReady()) return true;
    parts_.status.networkState = State::Loading;
    parts_.transactions.ReadTransactionCounterWeb();
    return parts_.transactions.CounterReady() || Fail("Unable to read transaction counter. Server might be offline");
}

bool ProfileWorker::EnsureVariables() {
    ProfileVariables& variables = parts_.variables;
    if (variables.Ready()) return true;
    parts_.status.networkState = State::Loading;
    variables.ReadVariablesCache();
    if (!variables.Ready()) variables.ReadVariablesWeb();
    variables.WriteVariablesCache();
    return variables.Ready() || Fail("Unable to read variables. Local cache invalid. Server might be offline");
}

bool ProfileWorker::EnsureVaroint() {
    VarointStore& varoint = parts_.varoint;
    if (varoint.Ready()) return true;
    parts_.status.networkState = State::Loading;
    varoint.ReadVarointCache();
    if (!varoint.Ready()) varoint.ReadVarointWeb();
    // Only a block that came from the disk or the backend is cached. With neither, the player waits for the backend
    // rather than play on a block of zeros, which the next start offline would take for theirs.
    varoint.WriteVarointCache();
    return varoint.Ready() || Fail("Unable to read varoint. Local cache invalid. Server might be offline");
}

bool ProfileWorker::EnsureSynchronized() {
    if (parts_.readyForAction) return true;
    parts_.log.Debug("Attempt to synchronize with server");
    parts_.status.networkState = State::Synchronizing;
    try {
        Synchronize();
    } catch (const std::exception&) {
        parts_.log.Error("Error during synchronization. Not synchronizing");
    }
    FlushCaches();
    if (!parts_.tuning.Ready()) return Fail("Fatal error during tuning data synchronization. Must re-synchronize.");
    parts_.status.networkState = State::Idle;
    parts_.readyForAction = true;
    parts_.log.Debug("Ready");
    return true;
}

void ProfileWorker::Synchronize() {
    if (!parts_.transactions.SendTransactionsWeb()) {
        return parts_.log.Error("Unable to synchronize transactions with server. Server might be offline");
    }
    if (!parts_.variables.WebRead()) parts_.variables.ReadVariablesWeb();
    parts_.variables.SendVariablesWeb();
    if (!parts_.varoint.WebRead()) parts_.varoint.ReadVarointWeb();
    FlushCaches();
    parts_.tuning.SyncTuningWebToCache();
}

void ProfileWorker::SendWhatWaits() {
    // Nothing overtakes a transaction: whoever asks the backend something expects it to know what they have done.
    if (!parts_.transactions.SendTransactionsWeb()) return;
    parts_.varoint.CatchUp();
    parts_.variables.SendVariablesWeb();
    parts_.requests.ProcessRequests([this] { return parts_.transactions.Waiting() == 0; });
}

bool ProfileWorker::Fail(const char* reason) {
    parts_.log.Error(reason);
    return false;
}

}  // namespace hoplark
