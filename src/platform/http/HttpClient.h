#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/BusyCount.h"
#include "platform/http/HttpRequest.h"

namespace hoplark {

class HttpTransfer;
class HttpWorker;

/// A request under way. Letting go of it cancels the request. It may outlive its client.
class [[nodiscard]] HttpCall {
public:
    /// Stands for no request, and counts as done and cancelled.
    HttpCall() = default;
    HttpCall(HttpCall&&) = default;
    HttpCall& operator=(HttpCall&& other);
    ~HttpCall() { Cancel(); }

    bool IsDone() const { return WaitFor({}); }
    /// False if the request is still under way after so much real time.
    bool WaitFor(std::chrono::milliseconds limit) const;
    /// Waits for the end, if need be.
    const HttpResponse& Response() const;
    /// Does not wait: the request ends soon after, as cancelled unless it had ended anyway.
    void Cancel() const;

private:
    friend class HttpClient;

    std::shared_ptr<HttpTransfer> transfer_;
    std::weak_ptr<HttpWorker> worker_;
};

/// Fetches from the web, any number of requests at once, on a thread of its own that starts with the first of them.
/// Replies are decompressed, a GET follows redirects (never from https down to http), and certificates are always
/// checked. For any thread.
class HttpClient {
public:
    /// Runs once on the client's thread, just after the call is done, also when it was cancelled or let go of: so it
    /// must own what it uses, and must not wait for another request.
    using Completion = std::function<void(const HttpResponse&)>;

    /// Every request holds a token of `busy` until its completion has run.
    explicit HttpClient(BusyCount& busy) : busy_(busy) {}
    /// Cancels what is under way.
    ~HttpClient();

    /// That of the current `Platform`.
    static HttpClient& Current();

    /// Later requests trust the certificates of this PEM file as well as the system's.
    void SetExtraCaFile(std::filesystem::path file);

    HttpCall Start(HttpRequest request, Completion completion = {});
    /// Blocks until the request has ended.
    HttpResponse Fetch(HttpRequest request) { return Start(std::move(request)).Response(); }

private:
    BusyCount& busy_;
    std::mutex mutex_;
    std::filesystem::path extraCaFile_;
    std::shared_ptr<HttpWorker> worker_;
};

}  // namespace hoplark
