#include "backend/stores/TransactionQueue.h"

#include <limits>

#include "backend/protocol/Sequence.h"
#include "backend/worker/ProfileParts.h"
#include "core/files/LoadStoreUtilities.h"
#include "platform/Base36.h"

namespace hoplark {
namespace {

constexpr int kWrongSequence = 403;
constexpr int kEarlierMissing = 409;
constexpr int kPayloadTooLarge = 413;
/// Saving the counter costs more than a request. After a crash this many may be sent again, which does no harm.
constexpr size_t kSentBetweenSaves = 64;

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
    const int n = queueCounter_;
    if (journal_ && journal_->Replaces(n)) {
        // A journal replayed at the next start would remove this file as one that held the old queue.
        RenumberJournal journal = *journal_;
        journal.end = n;
        LoadStoreUtilities::StoreString(parts_.files.JournalPath(), journal.Text(), Files::Access::OwnerOnly);
        journal_ = std::move(journal);
    }
    Store(Numbered(transaction, n));
    ++queueCounter_;
}

void TransactionQueue::Init() {
    const std::scoped_lock lock(mutex_);
    counterReady_ = queueReady_ = false;
    sent_.clear();
    journal_.reset();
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
    ReplayJournal();
    const std::scoped_lock lock(mutex_);
    const ProfileFiles& files = parts_.files;
    queueCounter_ = counter_.load();
    const std::vector<int> numbers = files.TransactionNumbers();
    if (!std::ranges::binary_search(numbers, counter_.load())) {
        // A counter file cut short ("12" become "1") leaves the queue above it. Resumed where the files begin, nothing
        // waiting is set aside; should the counter instead be right and its first file lost, the backend says so.
        if (const auto first = std::ranges::upper_bound(numbers, counter_.load()); first != numbers.end()) {
            parts_.log.Warning(fmt::format("The transaction counter {} lies below the queue, which resumes at {}",
                                           counter_.load(), *first));
            counter_ = queueCounter_ = *first;
        }
    }
    for (const int n : numbers) {
        if (n < counter_) {
            sent_.push_back(n);
        } else if (n == queueCounter_) {
            ++queueCounter_;
        } else {
            // Left in place, a file beyond a gap would join the queue as soon as new ones have closed the gap.
            Files::Move(files.TransactionPath(n), files.AsidePath(files.TransactionPath(n), "stray"));
        }
    }
    scanned_ = queueCounter_;
    for (; !held_.empty(); held_.erase(held_.begin())) Append(held_.front());
    queueReady_ = true;
}

bool TransactionQueue::SendTransactionsWeb() {
    try {
        const bool accepted = SendAll();
        SaveProgress();
        return accepted;
    } catch (...) {
        SaveProgress();
        throw;
    }
}

bool TransactionQueue::SendAll() {
    while (Waiting() > 0) {
        parts_.status.networkState = ProfileClientState::Connecting;
        try {
            if (!SendFirst()) return false;
        } catch (const WebError& error) {
            // As after a counter file written over with a larger number.
            if (error.status != kEarlierMissing || !FollowTheBackend(ReadBackendCounter(), true)) throw;
            continue;
        }
        // Had the backend used this number before, it took nothing from it.
        if (theirs_ && *theirs_ > counter_ + 1) {
            FollowTheBackend(*theirs_, false);
            continue;
        }
        sent_.push_back(counter_++);
        if (sent_.size() % kSentBetweenSaves == 0) SaveProgress();
    }
    return true;
}

void TransactionQueue::SaveProgress() {
    if (!sent_.empty() && !WriteTransactionCounter()) counterReady_ = false;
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
    theirs_.reset();
    const Json reply = Json::Parse(web.WebPost(web.Authenticated(transaction.RequestLine() + '&'), transaction.body));
    if (reply["counter"].IsScalar()) theirs_ = ParseTransactionCounter(reply["counter"].AsText());
    return reply["processed"].AsInt() == 1;
}

bool TransactionQueue::WriteTransactionCounter() {
    try {
        LoadStoreUtilities::StoreString(parts_.files.CounterPath(), std::to_string(counter_));
        // With a counter in the new numbers safe, the journal has done its work: replayed later, it would take the
        // counter back.
        const std::scoped_lock lock(mutex_);
        if (journal_) Files::Remove(parts_.files.JournalPath()), journal_.reset();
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

int TransactionQueue::ReadBackendCounter() {
    const std::string path = "/profile/counter?device=" + parts_.credentials.Record().device.ToString();
    const auto theirs = ParseTransactionCounter(Json::Parse(parts_.web.WebGet(path))["counter"].AsText());
    if (!theirs) throw std::runtime_error("the backend's transaction counter is no number");
    return *theirs;
}

bool TransactionQueue::FollowTheBackend(int theirs, bool behind) {
    {
        const std::scoped_lock lock(mutex_);
        const int ours = counter_;
        if (theirs == ours || (behind && theirs > ours)) return false;
        parts_.log.Warning(fmt::format("The transaction counter was {}, and the backend's is {}", ours, theirs));
        if (theirs > ours) {
            // What an earlier run left below the backend's counter was sent then, and taken: a crash came before the
            // counter was saved. What was queued since has never reached the backend, and must not go under numbers
            // that it has used.
            for (int n = ours; n < std::min(theirs, scanned_); ++n) sent_.push_back(n);
            if (theirs > scanned_) Renumber(std::max(ours, scanned_), theirs);
            counter_ = theirs;
        } else {
            // Nothing from the backend's counter on has reached it.
            Renumber(ours, theirs);
        }
    }
    if (!WriteTransactionCounter()) counterReady_ = false;
    return true;
}

void TransactionQueue::Renumber(int from, int to) {
    RenumberJournal journal{from, queueCounter_, to, {}};
    for (int n = from; n < queueCounter_; ++n) {
        const Files::Path file = parts_.files.TransactionPath(n);
        const auto transaction = NumberedTransaction::FromFileText(Files::ReadIfPresent(file).value_or(""));
        if (transaction && transaction->number == n) {
            journal.texts.push_back(Numbered(*transaction, journal.NewEnd()).FileText());
        } else {
            parts_.log.Error(fmt::format("Transaction {} is missing or damaged, and is skipped", n));
        }
    }
    // Whole on the disk before any transaction file changes: from here on, the next start can finish what a crash
    // interrupts.
    LoadStoreUtilities::StoreString(parts_.files.JournalPath(), journal.Text(), Files::Access::OwnerOnly);
    try {
        Apply(journal);
    } catch (const FileError&) {
        // The files are half in the old numbers and half in the new: the journal tells which the queue is. It stays
        // until the queue is read again, whatever counter is saved meanwhile.
        queueReady_ = false;
        journal_.reset();
        throw;
    }
    parts_.log.Warning(
        fmt::format("Transactions {} to {} go as {} to {}", from, journal.end - 1, to, journal.NewEnd() - 1));
    journal_ = std::move(journal);
}

void TransactionQueue::Apply(const RenumberJournal& journal) {
    const ProfileFiles& files = parts_.files;
    for (int n = journal.to; n < journal.NewEnd(); ++n) {
        LoadStoreUtilities::StoreString(files.TransactionPath(n), journal.texts[n - journal.to],
                                        Files::Access::OwnerOnly);
    }
    // Before the counter is saved, which may fail: the game's next transactions may take these numbers.
    for (int n = journal.from; n < journal.end; ++n) {
        if (journal.Replaces(n)) Files::Remove(files.TransactionPath(n));
    }
    // In an order that never shows an empty queue to the game meanwhile.
    counter_ = std::min(counter_.load(), journal.to);
    queueCounter_ = journal.NewEnd();
    counter_ = journal.to;
}

void TransactionQueue::ReplayJournal() {
    const Files::Path file = parts_.files.JournalPath();
    const auto text = Files::ReadIfPresent(file);
    if (!text) return;
    const auto journal = RenumberJournal::FromText(*text);
    if (!journal) {
        // A journal is replaced whole, so a crash never leaves one unreadable; what damaged it came from outside, and
        // the queue is taken as its files stand.
        parts_.log.Error("The journal of a renumbering of the transactions is damaged, and is set aside");
        Files::Move(file, parts_.files.AsidePath(file, "damaged"));
        return;
    }
    parts_.log.Warning(fmt::format("An interrupted renumbering is finished: transactions {} to {} go as {} to {}",
                                   journal->from, journal->end - 1, journal->to, journal->NewEnd() - 1));
    {
        const std::scoped_lock lock(mutex_);
        Apply(*journal);
        journal_ = journal;
    }
    if (!WriteTransactionCounter()) counterReady_ = false;
}

}  // namespace hoplark
