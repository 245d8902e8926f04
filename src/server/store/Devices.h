#pragma once

#include <optional>
#include <string>

#include "platform/Json.h"
#include "server/store/Database.h"

namespace hoplark {

/// One copy of the game that plays a profile. Each numbers its transactions by itself.
struct RegisteredDevice {
    std::string id;
    std::string profile;
    uint32_t seed = 0;
    int counter = 0;  ///< the number of the next transaction
};

/// The devices and their credentials, of which only hashes are kept.
namespace Devices {

void CreateTables(Database& database);

/// Returns the device record for the game to keep, the only place in which its key ever appears.
Json Register(Database& database, const std::string& profile);
/// Returns "token" and "expire".
Json IssueToken(Database& database, const std::string& device, int64_t nowMs);
void AdvanceCounter(Database& database, const std::string& device);

std::optional<RegisteredDevice> Find(Database& database, const std::string& id);
std::optional<RegisteredDevice> FindByKey(Database& database, const std::string& id, const std::string& key);
std::optional<RegisteredDevice> FindByToken(Database& database, const std::string& token, int64_t nowMs);

}  // namespace Devices
}  // namespace hoplark
