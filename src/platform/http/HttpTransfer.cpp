/*
 * Carries one request through libcurl, from options to judged response. The worker's thread calls
 * Prepare, lets libcurl feed Receive, and calls Finish once, also when Prepare failed; other
 * threads only cancel or wait. The response is written without the lock until Finish sets `done_`
 * under it, and is not changed afterwards, so Response can hand out a reference.
 */
#include "platform/http/HttpTransfer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

constexpr long kMostRedirects = 8;

// Looks for bytes below 0x20. Taken as unsigned, so that the bytes of UTF-8 letters do not count
// as negative and match.
bool HasControlSign(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char sign) { return sign < ' '; });
}

// A link that cannot be parsed counts as not loopback. libcurl gives an IPv6 host with its
// brackets, hence "[::1]".
bool IsLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) ||
        curl_url_get(parts.get(), CURLUPART_HOST, &text, 0)) {
        return false;
    }
    const std::string host = text;
    curl_free(text);
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, std::filesystem::path extraCaFile, HttpClient::Completion completion,
                           BusyCount::Token busy)
    : request_(std::move(request)),
      extraCaFile_(std::move(extraCaFile)),
      completion_(std::move(completion)),
      busy_(std::move(busy)) {}

bool HttpTransfer::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // A limit of zero only looks at the flag, which is how IsDone asks without blocking.
    return done_ || (limit.count() > 0 && finished_.wait_for(lock, limit, [&] { return done_; }));
}

const HttpResponse& HttpTransfer::Response() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_; });
    return response_;
}

CURLcode HttpTransfer::Prepare() {
    // On this early return `handle_` is still null, which Judge and Finish allow for.
    if (Url::Scheme(request_.url).empty() || HasControlSign(request_.url)) return CURLE_URL_MALFORMAT;
    handle_ = curl_easy_init();
    if (!handle_) return CURLE_FAILED_INIT;
    PrepareRoute();
    // Keeps libcurl from using signals for timeouts, which do not go well with several threads.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    // libcurl takes 0 as no limit at all, so the shortest timeout is 1 ms.
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, std::max<long>(request_.timeout.count(), 1));
    curl_easy_setopt(handle_, CURLOPT_USERAGENT, "Hoplark");
    curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    if (request_.body) {
        // The explicit size lets the body contain zero bytes. libcurl does not copy the body, so
        // `request_` must keep it unchanged until the transfer ends.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, request_.body->data());
    }
    return PrepareHeaders();
}

void HttpTransfer::PrepareRoute() {
    const std::string url = Strings::Replace(request_.url, " ", "%20");
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, request_.allowFile ? "http,https,file" : "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, request_.body ? 0L : 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, kMostRedirects);
    // A redirect may go from http to https but not back, and never to a file, even when
    // `allowFile` is set.
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, Url::Scheme(url) == "https" ? "https" : "http,https");
    // A proxy named in the environment cannot reach the backend on this machine.
    if (IsLoopback(url)) curl_easy_setopt(handle_, CURLOPT_PROXY, "");
    // This takes the place of the system's bundle only: its folder of certificates is still searched.
    if (!extraCaFile_.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, extraCaFile_.c_str());
}

CURLcode HttpTransfer::PrepareHeaders() {
    const auto add = [&](const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); };
    for (const auto& [name, value] : request_.headers) {
        // A line break in a name or value would begin another header line. The list built so far
        // is freed in Finish.
        if (HasControlSign(name + value)) return CURLE_BAD_FUNCTION_ARGUMENT;
        add(name + ": " + value);
    }
    // A name without a value keeps libcurl from adding that header by itself.
    add("Content-Type:");
    // Otherwise libcurl may announce a larger body with "Expect: 100-continue" and pause for the
    // server's answer.
    add("Expect:");
    return curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

size_t HttpTransfer::Receive(char* bytes, size_t, size_t size, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR, which Judge
    // reports as too long a reply. With a limit of 10 and 8 bytes held, 2 more fit and 3 do not.
    if (self.response_.body.size() + size > self.request_.maxReplyBytes) return 0;
    self.response_.body.append(bytes, size);
    return size;
}

void HttpTransfer::Judge(CURLcode result) {
    long status = 0;
    if (handle_) curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    const auto fail = [&](HttpOutcome outcome, std::string error) {
        response_.outcome = outcome;
        response_.error = std::move(error);
        // An error page from the server is kept for the caller; part of a broken-off reply is not.
        if (outcome != HttpOutcome::ErrorStatus) response_.body.clear();
    };
    if (result == CURLE_ABORTED_BY_CALLBACK) return fail(HttpOutcome::Cancelled, "Cancelled");
    if (result == CURLE_OPERATION_TIMEDOUT) return fail(HttpOutcome::TimedOut, "The request timed out");
    if (result == CURLE_WRITE_ERROR) return fail(HttpOutcome::Failed, "The reply is too long");
    if (result != CURLE_OK) return fail(HttpOutcome::Failed, curl_easy_strerror(result));
    // Status 0 means no HTTP status, as for a file. A POST answered with 302 ends here, since its
    // redirects are not followed.
    if (status != 0 && status / 100 != 2) return fail(HttpOutcome::ErrorStatus, fmt::format("HTTP status {}", status));
    response_.outcome = HttpOutcome::Success;
}

void HttpTransfer::Finish(CURLcode result) {
    // Has to come before the clean-up, because it reads the status from the handle.
    Judge(result);
    curl_easy_cleanup(std::exchange(handle_, nullptr));
    curl_slist_free_all(std::exchange(headers_, nullptr));
    {
        const std::scoped_lock lock(mutex_);
        done_ = true;
    }
    finished_.notify_all();
    try {
        // Runs after waiters are released and without the lock, so it may use the call freely. The
        // exchange destroys the completion and what it captured before the busy token is given up.
        // An exception that left this thread would end the program.
        if (completion_) std::exchange(completion_, {})(response_);
    } catch (const std::exception& error) {
        Log::Error("The completion of a web request failed: {}", error.what());
    }
    busy_.reset();
}

}  // namespace hoplark
