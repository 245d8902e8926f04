#include "backend/ProfileRequest.h"

#include "backend/ProfileClient.h"

namespace hoplark {
namespace {

/// Marks a request as the one in flight until its routine ends, however it ends. One that has taken its place stays.
class InFlight {
public:
    InFlight(std::shared_ptr<WebRequestResponse>& slot, const std::shared_ptr<WebRequestResponse>& request)
        : slot_(slot), request_(request.get()) {
        slot_ = request;
    }
    ~InFlight() {
        if (slot_.get() == request_) slot_.reset();
    }

private:
    std::shared_ptr<WebRequestResponse>& slot_;
    const WebRequestResponse* request_;
};

void Fail(const ProfileRequest::Callback& callback, const ProfileRequest::Exception& error) {
    callback(&error, Json());
}

}  // namespace

void ProfileRequest::Send(Component& component, std::string url, Json data, Callback callback) {
    Send(component, std::move(url), std::move(data), false, std::move(callback));
}

void ProfileRequest::Send(Component& component, std::string url, Json data, bool autoAbort, Callback callback) {
    component.Start(CoSend(std::move(url), std::move(data), autoAbort, std::move(callback)));
}

Routine ProfileRequest::CoSend(std::string url, Json data, Callback callback) {
    return CoSend(std::move(url), std::move(data), false, std::move(callback));
}

Routine ProfileRequest::CoSend(std::string url, Json data, bool autoAbort, Callback callback) {
    return Run(wrrCurrent_, std::move(url), std::move(data), autoAbort, std::move(callback));
}

void ProfileRequest::Abort() {
    if (const Slot request = std::exchange(*wrrCurrent_, nullptr)) request->abort = true;
}

Routine ProfileRequest::Run(std::shared_ptr<Slot> current, std::string url, Json data, bool autoAbort,
                            Callback callback) {
    if (*current) {
        if (!(*current)->autoAbort) co_return Fail(callback, BusyException());
        std::exchange(*current, nullptr)->abort = true;
    }
    const Ref<ProfileClient> client = ProfileClient::Instance();
    co_await Until([&] { return !client || client->ReadyForAction(); });
    if (!client) co_return Fail(callback, Exception("No ProfileClient instance available"));

    const Slot request = client->SendRequest(std::move(url), data);
    request->autoAbort = autoAbort;
    client->RetryConnection();
    {
        const InFlight inFlight(*current, request);
        co_await Until([&] { return request->finished || request->abort || !client; });
    }
    if (!request->finished || request->abort) co_return Fail(callback, AbortedException());
    if (!request->response.IsObject()) co_return Fail(callback, Exception("Invalid response format"));
    callback(nullptr, request->response);
}

}  // namespace hoplark
