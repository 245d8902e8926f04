/*
 * Lets one device at a time hold a vault gift, by a row in trade_locks keyed by the gift's code. A
 * trade goes through Find, then Lock, then Take, which looks the gift up afresh before it leaves
 * the owner's vault.
 */
#include "server/store/TradeLocks.h"

#include "server/store/Vaults.h"

namespace hoplark::TradeLocks {

void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS trade_locks (code TEXT PRIMARY KEY, profile TEXT NOT NULL, device TEXT NOT NULL)");
}

// The code alone leads to the owner, whose vault then gives the gift. A lock row whose gift has
// gone therefore counts for nothing.
std::optional<Trade> Find(Database& database, const std::string& code) {
    const auto owner = database.First("SELECT profile FROM vault WHERE code = ?", {code});
    if (!owner) return std::nullopt;
    const auto gift = Vaults::Find(database, owner->Text(0), code);
    if (!gift) return std::nullopt;
    Trade trade{owner->Text(0), *gift, "", ""};
    if (const auto lock = database.First("SELECT device, profile FROM trade_locks WHERE code = ?", {code})) {
        trade.lockedBy = lock->Text(0);
        trade.lockedProfile = lock->Text(1);
    }
    return trade;
}

// Expiry is tested first, so even the owner sees Expired. A lock of the same profile still reads
// as Available here; whether the device matches is left to Lock.
State StateFor(const Trade& trade, const std::string& profile, int64_t nowMs) {
    if (trade.gift.IsExpired(static_cast<uint64_t>(nowMs))) return State::Expired;
    if (trade.owner == profile) return State::Locked;
    if (!trade.lockedBy.empty() && trade.lockedProfile != profile) return State::Locked;
    return State::Available;
}

// The trade may have been read a while ago, so the insert has the last word: if another device
// holds the row, the update's condition fails, RETURNING gives no row and the result is false.
bool Lock(Database& database, const std::string& code, const Trade& trade, const std::string& device,
          const std::string& profile, int64_t nowMs) {
    if (StateFor(trade, profile, nowMs) != State::Available) return false;
    // One statement, so that of two devices only the first takes it; the holder may take it again.
    return database
        .First(
            "INSERT INTO trade_locks VALUES (?1, ?2, ?3) ON CONFLICT (code) DO UPDATE SET profile = excluded.profile"
            " WHERE device = excluded.device RETURNING code",
            {code, profile, device})
        .has_value();
}

void Unlock(Database& database, const std::string& code, const std::string& device) {
    database.Run("DELETE FROM trade_locks WHERE code = ? AND device = ?", {code, device});
}

// Expiry is judged by the time of the action: a gift that expires after actedAt can still be taken
// when the call is handled later.
std::optional<VaultGift> Take(Database& database, const std::string& code, const std::string& device,
                              const std::string& profile, int64_t actedAt) {
    const auto trade = Find(database, code);
    if (!trade || trade->owner == profile || trade->lockedBy != device) return std::nullopt;
    if (trade->gift.IsExpired(static_cast<uint64_t>(actedAt))) return std::nullopt;
    Unlock(database, code, device);
    return Vaults::Take(database, trade->owner, code);
}

}  // namespace hoplark::TradeLocks
