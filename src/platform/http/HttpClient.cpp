/*
 * Runs web requests on one background thread around a libcurl multi handle. Start wraps a request
 * in a shared HttpTransfer and queues it; the worker's loop takes it up, drives it and finishes
 * it, while the HttpCall can wait for it or cancel it. Only the waiting list, the stop flag and
 * the wake-up cross between threads; `running_` belongs to the worker's thread and needs no lock.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <thread>

#include "platform/http/HttpTransfer.h"

namespace hoplark {

/// The thread that drives all of a client's transfers, and the connections that they share.
class HttpWorker {
public:
    HttpWorker() {
        [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        if (!multi_) throw std::bad_alloc();
        thread_ = std::thread([this] { Run(); });
    }

    // Stop must have run before, as destroying a joinable thread ends the program. The handle is
    // freed here and not in Stop because an HttpCall may briefly hold the worker and still wake
    // it.
    ~HttpWorker() { curl_multi_cleanup(multi_); }

    void Add(std::shared_ptr<HttpTransfer> transfer) {
        const std::scoped_lock lock(mutex_);
        waiting_.push_back(std::move(transfer));
        Wake();
    }

    // libcurl allows this from any thread. A wake-up sent before the poll begins is not lost: that
    // poll returns at once.
    void Wake() { curl_multi_wakeup(multi_); }

    void Stop() {
        stopping_ = true;
        Wake();
        thread_.join();
    }

private:
    using Transfers = std::vector<std::shared_ptr<HttpTransfer>>;

    static constexpr int kLongestSleepMs = 10'000;

    void Run() {
        while (!stopping_) {
            BeginWaiting();
            EndCancelled();
            int unfinished = 0;
            curl_multi_perform(multi_, &unfinished);
            EndFinished();
            curl_multi_poll(multi_, nullptr, 0, kLongestSleepMs, nullptr);
        }
        // With `stopping_` set, EndCancelled ends every running transfer. The loop repeats because
        // a completion may have started another request meanwhile.
        for (BeginWaiting(); !running_.empty(); BeginWaiting()) EndCancelled();
    }

    Transfers TakeWaiting() {
        const std::scoped_lock lock(mutex_);
        // The list is taken out whole so that the lock is free again when Finish runs a
        // completion, which may call Add.
        return std::exchange(waiting_, {});
    }

    void BeginWaiting() {
        for (const auto& transfer : TakeWaiting()) {
            if (const CURLcode problem = transfer->Prepare()) {
                transfer->Finish(problem);
            } else {
                curl_multi_add_handle(multi_, transfer->Handle());
                running_.push_back(transfer);
            }
        }
    }

    void EndCancelled() {
        // Goes through a copy, because End erases from `running_`.
        for (const auto& transfer : Transfers(running_)) {
            if (transfer->IsCancelled() || stopping_) End(transfer, CURLE_ABORTED_BY_CALLBACK);
        }
    }

    void EndFinished() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            End(*std::ranges::find(running_, message->easy_handle, &HttpTransfer::Handle), message->data.result);
        }
    }

    // Takes the pointer by value: EndFinished passes an element of `running_`, which the erase
    // destroys. The handle must leave the multi handle before Finish frees it.
    void End(std::shared_ptr<HttpTransfer> transfer, CURLcode result) {
        std::erase(running_, transfer);
        curl_multi_remove_handle(multi_, transfer->Handle());
        transfer->Finish(result);
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    Transfers waiting_;
    Transfers running_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

HttpCall& HttpCall::operator=(HttpCall&& other) {
    if (this == &other) return *this;
    // The request held so far is let go of, just as in the destructor.
    Cancel();
    transfer_ = std::move(other.transfer_);
    worker_ = std::move(other.worker_);
    return *this;
}

bool HttpCall::WaitFor(std::chrono::milliseconds limit) const {
    return !transfer_ || transfer_->WaitFor(limit);
}

const HttpResponse& HttpCall::Response() const {
    static const HttpResponse none{.outcome = HttpOutcome::Cancelled, .error = "Cancelled"};
    return transfer_ ? transfer_->Response() : none;
}

void HttpCall::Cancel() const {
    // Also true without a transfer, so the pointer is valid below. The flag is set before the
    // wake-up, so the woken worker sees it.
    if (IsDone()) return;
    transfer_->Cancel();
    if (const auto worker = worker_.lock()) worker->Wake();
}

HttpClient::~HttpClient() {
    if (worker_) worker_->Stop();
}

void HttpClient::SetExtraCaFile(std::filesystem::path file) {
    const std::scoped_lock lock(mutex_);
    extraCaFile_ = std::move(file);
}

HttpCall HttpClient::Start(HttpRequest request, Completion completion) {
    const std::scoped_lock lock(mutex_);
    if (!worker_) worker_ = std::make_shared<HttpWorker>();
    HttpCall call;
    call.transfer_ =
        std::make_shared<HttpTransfer>(std::move(request), extraCaFile_, std::move(completion), busy_.Hold());
    call.worker_ = worker_;
    worker_->Add(call.transfer_);
    return call;
}

}  // namespace hoplark
