#include "backend/web/DirectRequests.h"

#include "platform/Strings.h"

namespace hoplark {

void DirectRequests::InitRequests() {
    const std::scoped_lock lock(mutex_);
    requestQueue_.clear();
}

std::shared_ptr<WebRequestResponse> DirectRequests::Add(std::string url, std::optional<std::string> data) {
    auto request = std::make_shared<WebRequestResponse>(std::move(url), std::move(data));
    Enqueue(request);
    return request;
}

void DirectRequests::ProcessRequests(const std::function<bool()>& mayGo) {
    while (const auto request = TakeFirst(mayGo)) {
        if (request->abort) continue;
        try {
            request->response = Send(*request);
        } catch (const UrlTooLong&) {
            request->abort = true;
        } catch (const std::exception&) {
            if (!request->autoAbort) {
                Enqueue(request);
                throw;
            }
            request->abort = true;
        }
        request->finished = true;
    }
}

void DirectRequests::AutoAbortRequests() {
    const std::scoped_lock lock(mutex_);
    for (const auto& request : requestQueue_) {
        if (request->autoAbort) request->abort = true;
    }
}

void DirectRequests::Enqueue(std::shared_ptr<WebRequestResponse> request) {
    const std::scoped_lock lock(mutex_);
    requestQueue_.push_back(std::move(request));
}

std::shared_ptr<WebRequestResponse> DirectRequests::TakeFirst(const std::function<bool()>& mayGo) {
    const std::scoped_lock lock(mutex_);
    if (requestQueue_.empty() || !mayGo()) return nullptr;
    auto first = std::move(requestQueue_.front());
    requestQueue_.pop_front();
    return first;
}

Json DirectRequests::Send(const WebRequestResponse& request) {
    status_.networkState = ProfileClientState::Connecting;
    const std::string path = credentials_.Renewed(request.url);
    const std::string reply = request.data ? web_.WebPost(path, *request.data) : web_.WebGet(path);
    return Strings::Trim(reply).empty() ? Json() : Json::Parse(reply);
}

}  // namespace hoplark
