#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "backend/web/WebLayer.h"
#include "backend/web/WebRequestResponse.h"

namespace hoplark {

/// The requests whose answer somebody is waiting for. Unlike transactions they live in memory only. For any thread.
class DirectRequests {
public:
    DirectRequests(WebLayer& web, const Credentials& credentials, NetworkStatus& status)
        : web_(web), credentials_(credentials), status_(status) {}

    void InitRequests();
    std::shared_ptr<WebRequestResponse> Add(std::string url, std::optional<std::string> data);

    /// Sends those that wait, for as long as `mayGo` holds. One that fails and may not be given up goes to the back,
    /// and its error is thrown.
    void ProcessRequests(const std::function<bool()>& mayGo);
    void AutoAbortRequests();

private:
    void Enqueue(std::shared_ptr<WebRequestResponse> request);
    std::shared_ptr<WebRequestResponse> TakeFirst(const std::function<bool()>& mayGo);
    Json Send(const WebRequestResponse& request);

    WebLayer& web_;
    const Credentials& credentials_;
    NetworkStatus& status_;
    std::mutex mutex_;
    std::deque<std::shared_ptr<WebRequestResponse>> requestQueue_;
};

}  // namespace hoplark
