#include <filesystem>

#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "play/CheckInTaps.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

constexpr int kFirstVisit = 0, kHomeParkKnown = 6, kPlayerName = 0;

/// The check-in desk, where a new player's first visit begins.
struct CheckIn : PlayTest {
    static UIManager& Manager() { return *Named("UI").Get<UIManager>(); }
};

TEST_F(CheckIn, ANewPlayerIsGreetedNamedGivenAHomeParkAndSentToZovezeByTaps) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Launch("Lobby", options);
    driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
    driver->WaitUntil([] { return Manager().IsDialogueActive(); }, "the check-in desk's dialogue");
    driver->WaitForText("the bounciest place in town!");
    Picture("check-in-greeting.png");

    CheckInAsNewPlayer(*driver, "Pia", "Hoplark Mile High");
    driver->Wait(1);
    EXPECT_FALSE(Manager().IsDialogueActive());
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kFirstVisit)) << "the next launch skips the flight";
    EXPECT_EQ(DialogueSystem::GetGlobalString(kPlayerName), "Pia");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kHomeParkKnown));
    const LobbyPath& guide = *Scenes::Find<LobbyPath>();
    ASSERT_TRUE(guide.HasPath());
    EXPECT_EQ(guide.target->Name(), "ZovezeStand") << "the footprints lead to Zoveze";
    EXPECT_TRUE(Named("Tab").IsActive()) << "the zip menu is back";
    Picture("check-in-done.png");
}

}  // namespace
}  // namespace hoplark
