#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>

#include "platform/http/HttpClient.h"

namespace hoplark {

/// One request as libcurl sees it, shared by its `HttpCall` and the client's thread. Private to this folder.
class HttpTransfer {
public:
    HttpTransfer(HttpRequest request, std::filesystem::path extraCaFile, HttpClient::Completion completion,
                 BusyCount::Token busy);

    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }
    bool WaitFor(std::chrono::milliseconds limit);
    const HttpResponse& Response();

    // For the client's thread.

    CURLcode Prepare();
    CURL* Handle() const { return handle_; }
    void Finish(CURLcode result);

private:
    static size_t Receive(char* bytes, size_t, size_t size, void* transfer);

    CURLcode PrepareHeaders();
    void PrepareRoute();
    void Judge(CURLcode result);

    HttpRequest request_;
    const std::filesystem::path extraCaFile_;
    HttpClient::Completion completion_;
    BusyCount::Token busy_;
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
    HttpResponse response_;
    std::atomic<bool> cancelled_ = false;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
};

}  // namespace hoplark
