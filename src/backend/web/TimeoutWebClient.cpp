#include "backend/web/TimeoutWebClient.h"

namespace hoplark {
namespace {

constexpr std::chrono::seconds kRequestTimeout(10);
/// For a request that fails to notice its own time-out.
constexpr std::chrono::seconds kLongestWait(11);

}  // namespace

HttpResponse TimeoutWebClient::Fetch(std::string url, std::optional<std::string> body) {
    std::unique_lock lock(mutex_);
    if (interrupted_) throw WorkInterrupted();
    call_ = http_.Start({.url = std::move(url),
                         .body = std::move(body),
                         .headers = {{"Accept-Charset", "utf-8"}},
                         .timeout = kRequestTimeout});
    lock.unlock();
    if (!call_.WaitFor(kLongestWait)) {
        call_.Cancel();
        return {.outcome = HttpOutcome::TimedOut, .error = "Network timeout timed out."};
    }
    lock.lock();
    if (interrupted_ && !call_.Response().Ok()) throw WorkInterrupted();
    return call_.Response();
}

void TimeoutWebClient::Interrupt() {
    const std::scoped_lock lock(mutex_);
    interrupted_ = true;
    call_.Cancel();
}

void TimeoutWebClient::Resume() {
    const std::scoped_lock lock(mutex_);
    interrupted_ = false;
}

}  // namespace hoplark
