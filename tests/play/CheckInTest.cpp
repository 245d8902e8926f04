/*
 * Plays the check-in desk's dialogue by taps and checks what it leaves behind: the stored answers,
 * the footprints and what the help desk asks later. CheckInAsNewPlayer does the talking, and its
 * park argument decides whether the player leaves with a home park. The answers live in the
 * dialogue system's global values, which the last test carries over into a second launch.
 */
#include <filesystem>

#include "core/web/LoadWebImage.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/flow/UILogic.h"
#include "lobby/guide/LobbyPath.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "play/CheckInTaps.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

// Indices into the dialogue's global values. The two zeros do not clash: kPlayerName is read among
// the strings, the other three among the booleans.
constexpr int kFirstVisit = 0, kHomeParkKnown = 6, kMustChooseHomePark = 18, kPlayerName = 0;

/// The check-in desk, where a new player's first visit begins.
struct CheckIn : PlayTest {
    static UIManager& Manager() { return *Named("UI").Get<UIManager>(); }
};

TEST_F(CheckIn, ANewPlayerIsGreetedNamedGivenAHomeParkAndSentToZovezeByTaps) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Launch("Lobby", options);
    // Until the lobby is up there may be no instance, so it is tested before its flag is read.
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
    // Stops the test when there is no path, before the target is dereferenced.
    ASSERT_TRUE(guide.HasPath());
    EXPECT_EQ(guide.target->Name(), "ZovezeStand") << "the footprints lead to Zoveze";
    EXPECT_TRUE(Named("Tab").IsActive()) << "the zip menu is back";
    Picture("check-in-done.png");
}

TEST_F(CheckIn, APlayerWhoPickedAParkAtCheckInIsNotAskedForOneAgainAtTheHelpDesk) {
    Launch("Lobby");
    CheckInAsNewPlayer(*driver, "Pia", "Hoplark Mile High");
    driver->Wait(1);
    // Starts the help desk's dialogue directly, without the walk to the desk.
    Scenes::Find<UILogic>()->StartHelpdeskDialogue(true);
    Manager().UpdateDialogBox();
    driver->WaitForText("I also eat cookies.");
    driver->Tap("Next");
    driver->WaitForText("Do you want a new name?");
    EXPECT_FALSE(driver->Shows("Tap your park in the list.")) << "the park was chosen a minute ago";

    // Beside the desk stands the park's own picture.
    const Ref<LoadWebImage> poster = Named("ParkPoster").At("Picture")->Get<LoadWebImage>();
    // The wait below dereferences the poster in every frame, so a missing one has to end the test
    // here.
    ASSERT_TRUE(poster);
    driver->WaitUntil([&] { return poster->GetState() == LoadWebImage::LoadState::LoadedOnline; }, "the picture");
    EXPECT_THAT(poster->Url, testing::HasSubstr("/HLDV/"));
    Picture("check-in-park-poster.png");
}

TEST_F(CheckIn, APlayerTwoDaysWithoutAHomeParkIsSentOnToTheHelpDeskToChooseOne) {
    Launch("Lobby");
    CheckInAsNewPlayer(*driver, "Pia", "Not now");
    driver->Wait(1);
    EXPECT_FALSE(Manager().IsDialogueActive()) << "a new player is not sent off to choose again";

    // Three days on, the player is back, still without a park.
    GameOptions later;
    // The second launch in the same test finds the first visit's answers, so the desk greets a
    // returning player.
    later.platform.virtualTime = CalendarTime{2025, 5, 17, 12};
    Launch("Lobby", later);
    driver->WaitForText("Back for more bouncing? Yay!");
    driver->Tap("Next");
    // This extra line about the missing park comes before the way to Zoveze, which is why
    // CheckInAgain does not fit here.
    driver->WaitForText("will find one with you.");
    driver->Tap("Next");
    driver->WaitForText("Follow them to Zoveze.");
    driver->Tap("Next");
    driver->WaitForText("Dodge them all!");
    driver->Tap("Next");
    // The help desk's greeting follows without a tap on the desk: the check-in itself sends the
    // player on.
    driver->WaitForText("I also eat cookies.");
    EXPECT_TRUE(Manager().IsDialogueActive());
    // Read before a park is picked, so it is the sending that clears the flag and not the choice.
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kMustChooseHomePark)) << "sent once";
    driver->Tap("Next");
    driver->WaitForText("You have no home park yet. Shall we pick one?");
    driver->Tap("Yes");
    driver->Tap("Hoplark Mile High");
    driver->WaitForText("Your park is happy to have you.");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kHomeParkKnown));
    Picture("check-in-help-desk.png");
}

}  // namespace
}  // namespace hoplark
