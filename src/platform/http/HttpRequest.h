#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hoplark {

struct HttpRequest {
    std::string url;
    /// With a body, even an empty one, the request is a POST. It has no content type unless `headers` gives one.
    std::optional<std::string> body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// For the whole request, in real time.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    /// Counted after decompression.
    size_t maxReplyBytes = 32 << 20;
    /// Whether `url` may be a "file:" link. Leave it off for links that come from outside.
    bool allowFile = false;
};

enum class HttpOutcome {
    Success,
    ErrorStatus,  ///< the server answered with a status outside 200 to 299
    TimedOut,
    Cancelled,
    Failed,  ///< no connection, a bad link or certificate, too long a reply, a missing file
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;  ///< 0 for a file, and when no server answered
    std::string body;
    /// Empty on success. It never holds the link, which may carry credentials.
    std::string error;

    bool Ok() const { return outcome == HttpOutcome::Success; }
};

}  // namespace hoplark
