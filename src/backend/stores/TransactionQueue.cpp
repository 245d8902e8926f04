#include "backend/stores/TransactionQueue.h"

#include <limits>

#include "backend/protocol/Sequence.h"
#include "backend/worker/ProfileParts.h"
#include "core/files/LoadStoreUtilities.h"
#include "platform/Base36.h"

namespace hoplark {
namespace {

constexpr int kWrongSequence = 403;
constexpr int kPayloadTooLarge = 413;

}  // namespace

uint32_t TransactionQueue::Push(const Transaction& transaction) {
    const std::scoped_lock lock(mutex_);
    const int n = queueReady_ ? queueCounter_.load() : std::numeric_limits<int>::max();
    if (!parts_.web.CanPost(Numbered(transaction, n).RequestLine() + '&')) throw UrlTooLong();
    if (!queueReady_) {
        held_.push_back(transaction);
        return 0;
    }
    Append(transaction);
    return calculateSequence(n);
}

uint32_t TransactionQueue::calculateSequence(int n) const {
    return TransactionSequence(n, parts_.credentials.Record().seed, mk_);
}

NumberedTransaction TransactionQueue::Numbered(const Transaction& transaction, int n) const {
    return {transaction, n, Base36::Encode(calculateSequence(n))};
}

void TransactionQueue::Store(const NumberedTransaction& transaction) const {
    // Some carry a sign-in token or a gift code.
    LoadStoreUtilities::StoreString(parts_.files.TransactionPath(transaction.number), transaction.FileText(),
                                    Files::Access::OwnerOnly);
}

void TransactionQueue::Append(const Transaction& transaction) {
    Store(Numbered(transaction, queueCounter_));
    ++queueCounter_;
}

void TransactionQueue::Init() {
    const std::scoped_lock lock(mutex_);
    counterReady_ = queueReady_ = false;
    sent_.clear();
}

void TransactionQueue::BeginProfile(std::optional<int> counter) {
    Init();
    {
        const std::scoped_lock lock(mutex_);
        held_.clear();
        counter_ = queueCounter_ = counter.value_or(0);
    }
    counterReady_ = counter && WriteTransactionCounter();
}

void TransactionQueue::ReadTransactionCounterCache() {
    try {
        const auto counter = ParseTransactionCounter(LoadStoreUtilities::LoadString(parts_.files.CounterPath()));
        if (counter) counter_ = *counter;
        counterReady_ = counter.has_value();
    } catch (const FileError&) {
        counterReady_ = false;
    }
}

void TransactionQueue::ReadTransactionCounterWeb() {
    parts_.log.Error("Request counter from Web. Should not happen, unless file goes corrupt somehow.");
    try {
        const std::string path = "/profile/counter?device=" + parts_.credentials.Record().device.ToString();
        const int counter = ParseTransactionCounter(Json::Parse(parts_.web.WebGet(path))["counter"].AsText()).value();
        {
            const std::scoped_lock lock(mutex_);
            queueCounter_ = std::max<int>(queueCounter_, counter);
            counter_ = counter;
        }
        WriteTransactionCounter();
        counterReady_ = true;
    } catch (const std::exception&) {
        parts_.log.Debug("Reading transaction counter failed");
        parts_.status.requireNetwork = true;
    }
}

void TransactionQueue::ReadQueueCache() {
    const std::scoped_lock lock(mutex_);
    const ProfileFiles& files = parts_.files;
    queueCounter_ = counter_.load();
    for (const int n : files.TransactionNumbers()) {
        if (n < counter_) {
            sent_.push_back(n);
        } else if (n == queueCounter_) {
            ++queueCounter_;
        } else {
            // Left in place, a file beyond a gap would join the queue as soon as new ones have closed the gap.
            Files::Move(files.TransactionPath(n), files.AsidePath(files.TransactionPath(n), "stray"));
        }
    }
    for (; !held_.empty(); held_.erase(held_.begin())) Append(held_.front());
    queueReady_ = true;
}

bool TransactionQueue::SendTransactionsWeb() {
    while (Waiting() > 0) {
        parts_.status.networkState = ProfileClientState::Connecting;
        if (!SendFirst()) return false;
        sent_.push_back(counter_++);
        if (!WriteTransactionCounter()) counterReady_ = false;
    }
    return true;
}

NumberedTransaction TransactionQueue::LoadFirst() {
    try {
        const std::string text = LoadStoreUtilities::LoadString(parts_.files.TransactionPath(counter_));
        const auto transaction = NumberedTransaction::FromFileText(text);
        if (transaction && transaction->number == counter_) return *transaction;
    } catch (const FileError& error) {
        if (!error.IsMissing()) throw;
    }
    return ReplaceFirstByNop();
}

NumberedTransaction TransactionQueue::FirstAsNop() const {
    return Numbered(Transaction::Make("/nop", "", "{}", parts_.clock.UnixMs()), counter_);
}

NumberedTransaction TransactionQueue::ReplaceFirstByNop() {
    parts_.log.Error(fmt::format("Transaction {} is missing or damaged, and is skipped", counter_.load()));
    // A copy rather than a move: a crash in between must leave no gap, at which the next scan would end.
    const Files::Path file = parts_.files.TransactionPath(counter_);
    if (const auto bytes = Files::ReadIfPresent(file)) {
        Files::Replace(parts_.files.AsidePath(file, "damaged"), *bytes, Files::Access::OwnerOnly);
    }
    const NumberedTransaction nop = FirstAsNop();
    Store(nop);
    return nop;
}

bool TransactionQueue::SendFirst() {
    const NumberedTransaction transaction = LoadFirst();
    try {
        return Post(transaction);
    } catch (const UrlTooLong&) {
        return Post(ReplaceFirstByNop());
    } catch (const WebError& error) {
        if (error.status == kPayloadTooLarge) return Post(ReplaceFirstByNop());
        const NumberedTransaction nop = FirstAsNop();
        if (error.status != kWrongSequence || transaction.sequence == nop.sequence) throw;
        // Our own `mk` may be what is wrong, so the file counts as damaged only once the backend has taken our value.
        if (!Post(nop)) return false;
        ReplaceFirstByNop();
        return true;
    }
}

bool TransactionQueue::Post(const NumberedTransaction& transaction) {
    WebLayer& web = parts_.web;
    const std::string reply = web.WebPost(web.Authenticated(transaction.RequestLine() + '&'), transaction.body);
    return Json::Parse(reply)["processed"].AsInt() == 1;
}

bool TransactionQueue::WriteTransactionCounter() {
    try {
        LoadStoreUtilities::StoreString(parts_.files.CounterPath(), std::to_string(counter_));
    } catch (const FileError& error) {
        parts_.log.Warning(error.what());
        return false;
    }
    for (const int n : std::exchange(sent_, {})) {
        // Should this fail, the next scan finds the file again.
        std::error_code ignored;
        if (n < counter_) std::filesystem::remove(parts_.files.TransactionPath(n), ignored);
    }
    return true;
}

}  // namespace hoplark
