#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "economy/rules/RewardBundle.h"

namespace hoplark {

/// One gift of a player's prize vault, as the backend keeps it and the game caches it.
struct VaultGift {
    uint64_t created = 0;  ///< Unix milliseconds
    RewardBundle contents;
    RewardBundle sellback;    ///< empty when it cannot be sold back
    uint64_t expiration = 0;  ///< Unix milliseconds; 0 is never
    std::string message;
    bool notify = false;  ///< to be announced once

    bool IsExpired(uint64_t nowMs) const { return expiration != 0 && expiration < nowMs; }
};

/// The document {"vault": [...]} in which the backend lists a vault and the game caches its copy. An entry holds the
/// contents' members, then "created", "code" and "sellback"; the backend adds "expiration", "message" and "notify",
/// which the cache leaves out.
namespace VaultDocument {

using Entry = std::pair<std::string, VaultGift>;

/// In document order. Throws `JsonError` when there is no "vault" array, or a bundle is broken.
std::vector<Entry> Read(const Json& document);

Json WriteEntry(const std::string& code, const VaultGift& gift, bool withServerMembers);

}  // namespace VaultDocument
}  // namespace hoplark
