#pragma once

#include <optional>
#include <string>

#include "economy/rules/CardState.h"
#include "economy/rules/VaultDocument.h"
#include "server/store/Database.h"

/// Trades: a player scans the code of another player's vault gift, locks it, and redeems it into their own vault.
/// The lock of one device is the gate, as with a printed card.
namespace hoplark::TradeLocks {

using State = CardState;

struct Trade {
    std::string owner;
    VaultGift gift;
    std::string lockedBy;  ///< the device; empty when free
    std::string lockedProfile;
};

void CreateTables(Database& database);

/// The gift of any vault with this code.
std::optional<Trade> Find(Database& database, const std::string& code);
/// A player's own gift is never for them to trade.
State StateFor(const Trade& trade, const std::string& profile, int64_t nowMs);
/// False, with nothing changed, when the trade is not available to this profile or another device holds it.
bool Lock(Database& database, const std::string& code, const Trade& trade, const std::string& device,
          const std::string& profile, int64_t nowMs);
void Unlock(Database& database, const std::string& code, const std::string& device);
/// Takes the gift out of its owner's vault, if this device holds its lock and it had not expired by `actedAt`.
std::optional<VaultGift> Take(Database& database, const std::string& code, const std::string& device,
                              const std::string& profile, int64_t actedAt);

}  // namespace hoplark::TradeLocks
