#pragma once

#include <stdexcept>

#include "backend/ProfileClientState.h"
#include "backend/account/Credentials.h"
#include "backend/web/HostList.h"
#include "backend/web/TimeoutWebClient.h"
#include "platform/Clock.h"

namespace hoplark {

/// A request that failed. The message holds nothing of its URL.
class WebError : public std::runtime_error {
public:
    explicit WebError(const HttpResponse& response) : std::runtime_error(response.error), status(response.status) {}

    int status;  ///< 0 if no server answered
};

/// A POST that no retry will ever get through.
class UrlTooLong : public std::length_error {
public:
    UrlTooLong() : std::length_error("Url too long, message discarded") {}
};

/// The road that all traffic to the backend takes: it keeps the status flags and the host votes, and keeps secrets out
/// of the log. A `path` is what follows the host, with its query. Requests are for the worker only.
class WebLayer {
public:
    static constexpr size_t kLongestPostUrl = 1024;

    WebLayer(HttpClient& http, const Clock& clock, Credentials& credentials, NetworkStatus& status,
             const ProfileLog& log)
        : hosts(log), wc(http), clock_(clock), credentials_(credentials), status_(status), log_(log) {}

    /// These give the reply's text or throw `WebError`.
    std::string WebGet(const std::string& path) { return Exchange(path, std::nullopt); }
    std::string WebPost(const std::string& path, std::string data = "{}") { return Exchange(path, std::move(data)); }

    /// Whether a POST of this path, with the authentication yet to be appended, fits on every host. For any thread.
    bool CanPost(std::string_view path) const;
    /// The path, which ends in "?" or "&", and the authentication: the device key where a token would not fit.
    std::string Authenticated(const std::string& path) const;

    /// No request has succeeded for so long that another host may be tried.
    bool lastAliveExpired() const;
    void ForgetLastAlive() { lastAlive_ = 0; }

    HostList hosts;
    TimeoutWebClient wc;

private:
    std::string Exchange(const std::string& path, std::optional<std::string> body);
    uint32_t NowSeconds() const { return static_cast<uint32_t>(clock_.UnixMs() / 1000); }

    const Clock& clock_;
    Credentials& credentials_;
    NetworkStatus& status_;
    const ProfileLog& log_;
    std::atomic<uint32_t> lastAlive_ = 0;  ///< Unix seconds
};

}  // namespace hoplark
