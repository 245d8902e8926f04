/*
 * Checks in a new player, opens the menu's drawer and tests the InfoUI panel found there. One test
 * follows an outfit's stat boost into the bars, the other follows earned experience to the overlay
 * and then into the panel's text. Both call the panel's methods directly and then read the scene.
 */
#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/animation/Animator.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/player/InfoUI.h"
#include "minigame/locker/ExperienceGUI.h"
#include "play/CheckInTaps.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// The player's own panel in the zip menu's drawer, after a new player's check-in.
struct PlayerPanel : PlayTest {
    void SetUp() override {
        Launch("Lobby");
        CheckInAsNewPlayer(*driver, "Pia", "Hoplark Mile High");
        driver->Wait(1);
        driver->Tap("Open");
        driver->Wait(1);
    }
    static InfoUI& Panel() { return *Named("Info").Get<InfoUI>(); }
    // Judged by the animator's Hide flag, not by whether the node is active.
    static bool OverlayShows() { return !Named("XpOverlay").Get<Animator>()->GetBool("Hide"); }
};

TEST_F(PlayerPanel, ShowsTheNameAndTheOutfitsBonusesAsBars) {
    EXPECT_EQ(Panel().playerName->Text, "Pia");
    EXPECT_FALSE(Panel().playerStats->IsActiveSelf()) << "the first outfit gives no bonus";

    CharacterCustomizer& customizer = *CharacterCustomizer::Instance();
    customizer.playerCustomization.FromXML("<Bodywear>BW_Robot</Bodywear>");
    ASSERT_EQ(customizer.GetPlayerStatBoost(), Vec2(0, 3)) << "the robot runs faster";
    Panel().UpdateStats();
    EXPECT_TRUE(Panel().playerStats->IsActiveSelf());
    // Bars grow in height by one barHeight per point: the boost (0, 3) has power in x and speed in
    // y, giving heights of 0 and 3 * barHeight.
    EXPECT_EQ(Panel().speedBar->Size.y, 3.f * Panel().barHeight);
    EXPECT_EQ(Panel().powerBar->Size.y, 0.f);
}

TEST_F(PlayerPanel, ExperienceJustEarnedShowsOnTheOverlayAndThePanelCatchesUpOnceItHides) {
    const std::string wanted = Panel().xpText->Text;
    EXPECT_EQ(wanted, std::to_string(Panel().expUI->GetRemainingXP()));
    Panel().RewardNewXP(0);
    // Longer than the 0.2 seconds a real reward gets below, so an overlay raised by mistake would
    // show.
    driver->Wait(0.5f);
    EXPECT_FALSE(OverlayShows()) << "nothing earned, nothing shown";

    // A figure that only the refresh puts right.
    Panel().xpText->Text = "?";
    Panel().RewardNewXP(15);
    driver->Wait(0.2f);
    EXPECT_TRUE(OverlayShows());
    Picture("player-panel-xp.png");
    EXPECT_EQ(Panel().xpText->Text, "?") << "the panel waits for the overlay";
    driver->WaitUntil([] { return !OverlayShows(); }, "the overlay to go");
    // Hide may be set before the text is rewritten, so the refresh gets a moment more.
    driver->Wait(0.1f);
    EXPECT_EQ(Panel().xpText->Text, std::to_string(Panel().expUI->GetRemainingXP()));
}

}  // namespace
}  // namespace hoplark
