#pragma once

#include <memory>
#include <string>

#include "lobby/LobbyEntryTest.h"
#include "platform/Clock.h"
#include "progression/ProgressionTypes.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {

/// The lobby's missions with the economy's and the quests' clients, against the real backend and its tuning.
class MissionsTest : public LobbyEntryTest {
protected:
    static constexpr int64_t kHourMs = 60LL * 60 * 1000;
    static constexpr const char* kClients = R"(
- {name: Client, ProfileClient: {}}
- {name: Products, ProductDatabase: {folder: products}}
- {name: Economy, StoreClient: {}, TokenClient: {}, InventoryClient: {}, GiftClient: {}}
- {name: Quests, QuestClientPrivate: {}, AchievementClient: {}}
)";

    MissionsTest() { RegisterProgressionTypes(TypeRegistry::Current()); }

    static std::shared_ptr<ProfileVariable> Variable(std::string_view name) {
        return Client().AccessVariable(std::string(name), "0");
    }
    static int64_t Now() { return Clock::Current().UnixMs(); }
};

}  // namespace hoplark
