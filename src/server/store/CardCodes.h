#pragma once

#include <optional>
#include <string>

#include "economy/rules/CardState.h"
#include "economy/rules/RewardBundle.h"
#include "server/store/Database.h"

/// The printed cards that players redeem for rewards: batches of codes, who holds a code's lock, who has redeemed
/// what, and the treasure hunts that some batches belong to. Codes are kept only as hashes.
namespace hoplark::CardCodes {

using State = CardState;

/// A code and its batch.
struct Card {
    std::string hash;
    std::string batch;
    std::string name;
    RewardBundle contents;
    bool shareable = false;  ///< every profile may redeem it once, and it needs no lock unless it has treasure
    bool autoscan = false;
    int64_t expires = 0;  ///< Unix milliseconds; 0 is never
    std::string hunt;     ///< empty when it has no treasure
    bool redeemed = false;
    std::string lockedBy;  ///< the device; empty when free. Not used by a shareable card
    std::string lockedProfile;

    bool ExpiredAt(int64_t unixMs) const { return expires != 0 && unixMs > expires; }
};

/// What a lock promises a player on top of a card's contents.
struct Treasure {
    RewardBundle bonus;
    std::vector<std::string> messages;
    int progress = 0;
    int total = 0;

    Json ToJSON() const;
};

void CreateTables(Database& database);
/// Fills empty tables from the document of content/server/cards.yaml. Throws std::runtime_error for a mistake.
void Seed(Database& database, const Json& samples);

std::optional<Card> Find(Database& database, std::string_view code);
/// How the card stands for this profile.
State StateFor(Database& database, const Card& card, const std::string& profile, int64_t nowMs);
/// What finding this card now adds to the profile's hunt; for a card of no hunt, nothing.
Treasure TreasureFor(Database& database, const Card& card, const std::string& profile);

/// Each returns false, having changed nothing, where the rules say no.
bool Lock(Database& database, const Card& card, const std::string& device, const std::string& profile,
          const RewardBundle& bonus);
/// Releases the lock of this device, if it holds one.
void Unlock(Database& database, const Card& card, const std::string& device, const std::string& profile);
/// Marks the card redeemed by the profile, if this device holds its lock (or a shareable card without treasure has
/// not been redeemed by the profile yet), and gives its contents with the bonus that the lock promised. Where it gives
/// nothing, it may have begun to change the tables: the caller refuses the transaction, which undoes that.
std::optional<RewardBundle> Redeem(Database& database, const Card& card, const std::string& device,
                                   const std::string& profile, int64_t timestamp);

}  // namespace hoplark::CardCodes
