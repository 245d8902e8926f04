/*
 * Follows a new player from the lobby's opening flight to free walking, in one launch. The test
 * waits on the hall's loading flag and the dialogue system's global booleans, then compares the
 * avatar's positions to tell who is moving it. The stages build on one another, so their order
 * matters.
 */
#include <filesystem>

#include "engine/animation/Animator.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "play/CheckInTaps.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

// Indices of the dialogue system's global booleans.
constexpr int kFirstVisit = 0, kCheckedIn = 3;
constexpr float kAtTheDesk = 0.75f;

/// A new player's way in: the lobby's intro, then the player's own feet.
struct LobbyFlow : PlayTest {
    static Node& Player() { return Named("Player"); }
    static float FromDesk() { return Distance(Player().Position(), Named("CheckInStand").Position()); }
};

TEST_F(LobbyFlow, ANewPlayerFliesOverTheHallIsWalkedToTheCheckInDeskAndThenWalksOnByStick) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Launch("Lobby", options);
    // The instance is tested first because the condition may run before the hall exists.
    driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kFirstVisit));
    const Vec3 doors = Player().Position();

    // Long enough to be in the middle of the flight, which the animator's state confirms below.
    driver->Wait(2.5f);
    Picture("flight.png");
    EXPECT_EQ(Named("Camera").Get<Animator>()->CurrentState().Name(), "Flight");
    EXPECT_LT(Distance(Player().Position(), doors), 0.1f) << "the avatar waits at the doors for the flight";
    EXPECT_TRUE(Named("IntroText").IsActive()) << "the greeting";
    EXPECT_TRUE(Named("Welcome").IsActive()) << "in the words of the season";
    EXPECT_FALSE(Named("Christmas").IsActive());

    driver->WaitUntil([] { return DialogueSystem::GetGlobalBoolean(kCheckedIn); }, "the check-in");
    EXPECT_LT(FromDesk(), kAtTheDesk);
    Picture("checked-in.png");

    // The player's turn: through the check-in desk's dialogue, then off by stick.
    CheckInAsNewPlayer(*driver, "Pia", "Hoplark Mile High");
    EXPECT_FALSE(Named("UI").Get<UIManager>()->IsDialogueActive());
    driver->Wait(1);
    // Taken after a second's rest, so that the distance measured comes from the stick and not from
    // the end of the dialogue.
    const Vec3 before = Player().Position();
    driver->Stick({1, 0}, 1);
    EXPECT_GT(Distance(Player().Position(), before), 1.5f) << "the avatar is the player's again";
}

}  // namespace
}  // namespace hoplark
