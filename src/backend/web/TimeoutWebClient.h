#pragma once

#include <mutex>

#include "platform/http/HttpClient.h"

namespace hoplark {

/// Unwinds the worker when it is told to stop. It is no std::exception, so that no step takes it for a failure.
struct WorkInterrupted {};

/// Makes one blocking request at a time, which another thread can cut short.
class TimeoutWebClient {
public:
    explicit TimeoutWebClient(HttpClient& http) : http_(http) {}

    /// With a body the request is a POST.
    HttpResponse Fetch(std::string url, std::optional<std::string> body);

    /// The request in flight and all later ones throw `WorkInterrupted`, until `Resume`.
    void Interrupt();
    void Resume();

private:
    HttpClient& http_;
    std::mutex mutex_;
    HttpCall call_;
    bool interrupted_ = false;
};

}  // namespace hoplark
