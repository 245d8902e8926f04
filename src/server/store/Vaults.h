#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/protocol/VarointData.h"
#include "economy/rules/VaultDocument.h"
#include "server/store/Database.h"

namespace hoplark {

struct ServerCall;

/// Each player's prize vault: what was received and not yet taken into the inventory. Codes are unique on the server,
/// so that a gift can be found by its code alone.
namespace Vaults {

void CreateTables(Database& database);

/// Returns the new gift's code.
std::string Add(Database& database, const std::string& profile, const VaultGift& gift);
/// Of this profile, in the order they were added.
std::vector<VaultDocument::Entry> List(Database& database, const std::string& profile);
std::optional<VaultGift> Find(Database& database, const std::string& profile, const std::string& code);
/// Removes the gift and returns it; nothing when the profile has no gift of that code.
std::optional<VaultGift> Take(Database& database, const std::string& profile, const std::string& code);
void Denotify(Database& database, const std::string& profile, const std::string& code);

/// A gift of one item that the server makes for a player, at the moment of the call. A product that the shop sells can
/// be sold back for half its price.
VaultGift MakeGift(const ServerCall& call, int idx, int count);

/// Gives a bundle to the sender's profile as the game's `GiftClient.AddBundleToInventoryLocal` does: currencies,
/// experience, unlocks and products enter `block`, and each item that cannot, a coupon included, becomes a vault gift.
/// The caller writes the block.
void Give(const ServerCall& call, VarointData& block, const RewardBundle& bundle);

/// Puts the newcomer's gift of the server's content into a new profile's vault.
void WelcomeNewcomer(const ServerCall& call, const std::string& profile);

}  // namespace Vaults
}  // namespace hoplark
