/*
 * Measures how fast the profile worker empties its queue into a local backend. Each call of Drain
 * builds its own folder, backend, platform and worker, launches once untimed, fills the queue
 * while the worker's thread is stopped, and then times a second launch.
 */
#include "backend/worker/ProfileParts.h"
#include "backend/worker/ProfileWorker.h"
#include "bench/Benchmarks.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

/// Queues transactions while the worker is stopped, and times the next start until the backend has them all.
void Drain(int transactions, double targetSeconds) {
    // Declared first so that it is destroyed last: the backend and the platform are given paths
    // inside it.
    const TempFolder folder;
    Platform platform({.dataFolder = folder / "game"});
    const LocalBackend backend(folder / "backend", platform.installation, platform.clock);
    platform.installation.Set("backendUrl", backend.Url());
    platform.http.SetExtraCaFile(backend.CertificateFile());
    ProfileParts parts(platform, {});
    ProfileWorker worker(parts);
    const auto launch = [&] {
        parts.Init();
        worker.StartThread();
        platform.busy.WaitUntilIdle(std::chrono::minutes(10));
        worker.StopThreadWaitSync();
        if (!parts.readyForAction || parts.transactions.Waiting() > 0) throw std::runtime_error("the queue is stuck");
    };

    // Keeps the work of a first start out of the drain's figure, and leaves the thread stopped, so
    // the pushes below only queue.
    launch();
    const double queueing = Milliseconds([&] {
        for (int i = 0; i < transactions; ++i) {
            parts.transactions.Push(Transaction::Make("/variables/set", fmt::format("name=Jumps&value={}", i), "{}",
                                                      platform.clock.UnixMs()));
        }
    });
    Report(fmt::format("queueing one of {} transactions", transactions), queueing / transactions, "ms");
    Report(fmt::format("draining {} transactions", transactions), Milliseconds(launch) / 1000, "s", targetSeconds);
}

}  // namespace

void BenchTransactions() {
    // Both targets allow 5 ms a transaction, so missing just the larger one points to a cost that
    // grows with the queue.
    Drain(1'000, 5);
    Drain(10'000, 50);
}

}  // namespace hoplark
