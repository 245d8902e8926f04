#pragma once

#include <optional>

#include "backend/ProfileLog.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace hoplark {

/// The names of the profile's files in the data folder.
class ProfileFiles {
public:
    /// Files named "<name>.<release>.profile" belong to one player, and are moved aside when another takes over.
    static constexpr std::string_view release = "R2";

    ProfileFiles(Files::Path folder, Clock& clock, const ProfileLog& log)
        : storage(std::move(folder)), clock_(clock), log_(log) {}

    Files::Path PlayerFile(std::string_view name) const;
    Files::Path DevicePath() const { return PlayerFile("Device"); }
    Files::Path CounterPath() const { return PlayerFile("TransactionCounter"); }
    Files::Path TransactionPath(int n) const { return PlayerFile(fmt::format("Transaction.{}", n)); }
    /// Left while the queue is being renumbered.
    Files::Path JournalPath() const { return PlayerFile("TransactionJournal"); }
    Files::Path VariablesPath() const { return PlayerFile("Variables"); }
    Files::Path VarointPath() const { return PlayerFile("Varoint"); }
    Files::Path TuningVersionsPath() const { return PlayerFile("TuningVersions"); }
    Files::Path TuningPath(std::string_view id) const { return storage / fmt::format("Tuning.{}.profile", id); }
    Files::Path TransferPath() const { return storage / "Transfer.profile"; }
    Files::Path HostPath() const { return storage / "Host.profile"; }
    Files::Path DebugPath() const { return storage / "Debug.profile"; }

    /// Of all the transaction files there are, in ascending order.
    std::vector<int> TransactionNumbers() const;
    /// A free name for a file that is never to be read again, but that somebody may want to rescue.
    Files::Path AsidePath(const Files::Path& file, std::string_view reason) const;
    /// Moves all of the player's files aside.
    void WipeCache() const;

    /// Changed only while the worker is not running.
    Files::Path storage;

private:
    Clock& clock_;
    const ProfileLog& log_;
};

/// Nothing unless the text is a decimal number that a transaction could have.
std::optional<int> ParseTransactionCounter(std::string_view text);

}  // namespace hoplark
