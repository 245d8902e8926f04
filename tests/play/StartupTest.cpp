/*
 * Launches the whole app and follows the loading chain into the lobby, then covers the update
 * offer, the required update and a restart. The first test runs the chain twice, so that the
 * offline round has a stored profile to fall back on. The update tests steer the launch through
 * settings alone, by way of LaunchWith.
 */
#include "backend/ProfileClient.h"
#include "play/PlayTest.h"
#include "server/LocalBackend.h"
#include "startup/WaitAndLoadScene.h"

namespace hoplark {
namespace {

struct Startup : PlayTest {
    Driver& LaunchWith(std::vector<std::string> settings) {
        return Launch("", {.platform = {.settings = std::move(settings)}});
    }

    /// Nothing listens there.
    static constexpr const char* kOffline = "backendUrl=https://127.0.0.1:1";
};

TEST_F(Startup, TheBarFillsOnANewProfileAndAgainOffline) {
    std::optional<DatabaseObjectId> first;
    for (const bool offline : {false, true}) {
        // The order matters: the online round comes first and leaves behind the profile that the
        // offline round must show.
        LaunchWith(offline ? std::vector<std::string>{kOffline} : std::vector<std::string>{});
        EXPECT_TRUE(Scenes::IsLoaded("Preloader"));
        driver->WaitForText("-ifying");
        const Ref<Node> bar = Scenes::Find<WaitAndLoadScene>()->ProgressBar;
        float shown = 0;
        driver->WaitUntil(
            [&] {
                // std::exchange hands back the scale of the look before and stores the new one, so
                // 0.2 followed by 0.3 passes and 0.3 followed by 0.2 fails. Once the bar's node is
                // gone the reference turns false, which ends the wait.
                EXPECT_TRUE(!bar || bar->LocalScale().x >= std::exchange(shown, bar->LocalScale().x));
                return !bar;
            },
            "the end of loading");
        // Past the wait for the profile (half the bar). How far beyond depends on the machine: the bar eases after
        // its target, and a slow profile leaves it only the few frames of the lobby's load to catch up.
        EXPECT_GT(shown, 0.6f);
        EXPECT_EQ(Scenes::Active().Name(), "Lobby");
        EXPECT_TRUE(ProfileClient::Instance()->ReadyForAction());
        if (!first) first = ProfileClient::Instance()->Profile();
        // Compares nothing new in the first round; in the second it shows that the offline start
        // kept the same profile.
        EXPECT_EQ(ProfileClient::Instance()->Profile(), *first);
    }
}

TEST_F(Startup, AnUpdateIsOfferedOnceAndHoldsTheGameUntilItIsAnswered) {
    LaunchWith({"latestBuild=99"}).WaitForText("newer Hoplark");
    // Time enough for the chain to run on into the lobby, if the offer did not hold it.
    driver->Wait(5);
    EXPECT_TRUE(Scenes::IsLoaded("Loading"));
    driver->Tap("Later");
    driver->WaitForScene("Lobby");
}

TEST_F(Startup, ARequiredUpdateLeadsToTheStoreRatherThanHangingTheBar) {
    LaunchWith({"latestBuild=99", "requiredBuild=99"}).WaitForText("newer Hoplark");
    EXPECT_FALSE(driver->Shows("Later"));
    driver->Tap("Update");
    EXPECT_THAT(driver->Running().platform.opener.Opened(),
                testing::ElementsAre(testing::EndsWith("com.hoplark.game")));
}

TEST_F(Startup, ARestartGoesThroughTheChainAgainToTheSameScene) {
    Launch("Account");
    // A reference to a node of the old scene. It must be dead at the end, since a scene of the
    // same name alone would not prove that it was loaded afresh.
    const Ref<Node> before = Scenes::Active().Roots().back();
    ProfileClient::Instance()->RestartGame();
    driver->WaitForScene("Loading");
    driver->WaitForScene("Account");
    EXPECT_FALSE(before);
    EXPECT_TRUE(ProfileClient::Instance()->ReadyForAction());
}

}  // namespace
}  // namespace hoplark
