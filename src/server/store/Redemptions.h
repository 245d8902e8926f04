#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/rules/RewardBundle.h"
#include "server/store/Database.h"

namespace hoplark {

/// Every vault gift that a player has redeemed, so that a park's screen can tell its staff what was collected and by
/// whom.
namespace Redemptions {

struct Entry {
    std::string profile;
    uint64_t redeemed = 0;  ///< Unix milliseconds
    RewardBundle contents;
};

void CreateTables(Database& database);

void Record(Database& database, const std::string& profile, uint64_t redeemedMs, const RewardBundle& contents);
/// Of the players whose home is this park, the newest first.
std::vector<Entry> AtPark(Database& database, const std::string& park);

}  // namespace Redemptions
}  // namespace hoplark
