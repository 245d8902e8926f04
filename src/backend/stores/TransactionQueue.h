#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "backend/stores/RenumberJournal.h"
#include "backend/stores/Transaction.h"

namespace hoplark {

struct ProfileParts;

/// The changes that the backend has yet to hear of, one numbered file each. The game adds to it and the worker posts
/// them strictly in order. A number may be posted twice, as after a lost reply: the backend applies it once.
class TransactionQueue {
public:
    TransactionQueue(ProfileParts& parts, uint32_t mk) : parts_(parts), mk_(mk) {}

    // For any thread.

    /// Gives the sequence value, with the file on the disk. Throws `UrlTooLong` or `FileError` without using a number.
    /// Before the queue has been scanned no number is known: the transaction is held until then, and this gives 0.
    uint32_t Push(const Transaction& transaction);
    uint32_t calculateSequence(int n) const;

    bool CounterReady() const { return counterReady_; }
    bool QueueReady() const { return queueReady_; }
    /// The number that the next transaction gets.
    int QueueCounter() const { return queueCounter_; }
    int Waiting() const { return std::max(queueCounter_ - counter_, 0); }

    // For the worker, or while it is not running.

    void Init();
    /// Forgets the previous profile's queue. Without a counter, the backend has to be asked for it.
    void BeginProfile(std::optional<int> counter);
    void ReadTransactionCounterCache();
    void ReadTransactionCounterWeb();
    /// Finds the files that an earlier run has left. Needs the counter.
    void ReadQueueCache();
    /// Says whether all were accepted. A failed request throws.
    bool SendTransactionsWeb();

private:
    NumberedTransaction Numbered(const Transaction& transaction, int n) const;
    void Store(const NumberedTransaction& transaction) const;
    /// Needs the lock.
    void Append(const Transaction& transaction);

    NumberedTransaction LoadFirst();
    NumberedTransaction FirstAsNop() const;
    NumberedTransaction ReplaceFirstByNop();
    bool SendAll();
    bool SendFirst();
    bool Post(const NumberedTransaction& transaction);
    void SaveProgress();
    /// Deletes the files that were sent, and the journal of a renumbering, once the counter that has passed them is
    /// safe. Takes the lock.
    bool WriteTransactionCounter();

    int ReadBackendCounter();
    /// Brings the counter to the backend's, which a counter file cut short or written over has undercut or overshot:
    /// the backend takes nothing from a number that it has used, and a number beyond its own waits for ever. With
    /// `behind`, only a backend that is behind is followed. Says whether the counter moved.
    bool FollowTheBackend(int theirs, bool behind);
    /// Gives the transactions waiting from `from` on the numbers from `to` on, through a journal. A failure after the
    /// journal is on the disk leaves the queue to be read again from there. Needs the lock.
    void Renumber(int from, int to);
    /// Writes the files that the journal gives, removes those that it replaces and moves the counters. Needs the lock.
    void Apply(const RenumberJournal& journal);
    /// Finishes a renumbering that an earlier run left, or sets a damaged journal aside.
    void ReplayJournal();

    std::optional<int> theirs_;  ///< the backend's counter, as its last reply gave it
    int scanned_ = 0;  ///< the end of the queue that an earlier run left: what lies beyond it was queued since

    ProfileParts& parts_;
    const uint32_t mk_;
    std::mutex mutex_;  ///< held while a number is given out
    std::vector<Transaction> held_;
    std::atomic<int> counter_ = 0;  ///< the oldest that the backend has not confirmed
    std::atomic<int> queueCounter_ = 0;
    std::atomic<bool> counterReady_ = false;
    std::atomic<bool> queueReady_ = false;
    std::vector<int> sent_;  ///< confirmed, but still on the disk
    /// A renumbering applied whose journal is on the disk until a counter from the new numbers is saved.
    std::optional<RenumberJournal> journal_;
};

}  // namespace hoplark
