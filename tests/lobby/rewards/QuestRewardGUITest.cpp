/*
 * Plays quests and achievements to completion against a test backend and checks what the reward
 * pop-up then shows, what gets paid and which requests go out. Open loads the quest scene with one
 * of two pop-up descriptions and waits until the services are ready; after that the tests step the
 * frames by hand. Stopping and starting the backend in mid-test holds a reservation up, which
 * brings the error panel into play. The three tests that do so end by comparing the client's block
 * with the backend's, so that a payment seen on one side alone would fail them.
 */
#include <gmock/gmock.h>

#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "progression/QuestTest.h"
#include "server/BackendService.h"
#include "server/store/Database.h"

namespace hoplark {
namespace {

using namespace testing;

const std::string kFirstGame = "5a0e57000000000000000001";  // one game, paying 15 LarkBucks and 20 experience
const std::string kEasyGames = "5a0e57000000000000000002";  // three on Easy
const std::string kTwoStars = "5a0e57000000000000000004";   // three games of two stars, with limited hats
const std::string kFreeJumps =
    "5a0e570000000000000000f1";  // the fixture's own, with one coupon for the first to finish
// The preview test writes the same number as a key under limitedReward in its quest and looks the
// coupon's icon up by it. If the two differ, the icon searched for is not the one on the tile.
constexpr int kFreeJump = 248;
constexpr int kFirstBounce = 1;  // the achievement of one game
constexpr int kRegular = 2;      // ten games

/// The pop-up's parts, without their look.
constexpr const char* kPopup = R"(
- name: Popup
  QuestRewardGUI: {overlayPanel: ./Overlay, rewardPanel: ./Overlay/Reward, errorPanel: ./Overlay/Error,
                   rewardtextList: ./Overlay/List, rewardtextCompleted: ./Overlay/Earned, starFx: ./Overlay/Stars,
                   questTitle: ./Overlay/Title, continueButton: ./Overlay/Continue, retryButton: ./Overlay/Retry,
                   cancelButton: ./Overlay/Cancel}
  children:
    - name: Overlay
      children:
        - {name: Reward}
        - {name: Error}
        - {name: List}
        - {name: Earned}
        - {name: Stars}
        - {name: Title, Label: {}}
        - {name: Continue, Button: {}}
        - {name: Retry, Button: {}}
        - {name: Cancel, Button: {}}
)";

/// The lobby's own pop-up, with its look and its clips.
constexpr const char* kLobbyPopup = R"(
- {name: Popup, template: lobby/QuestReward}
)";

class RewardPopup : public QuestTest {
protected:
    // The scene texts name types such as QuestRewardGUI, so these are registered before any test
    // calls Open.
    RewardPopup() { RegisterLobbyTypes(TypeRegistry::Current()); }

    // The pop-up's text is joined to the quest scene's, so both load as one scene. A fatal
    // assertion in a helper ends the helper alone: if the services never get ready, Fetch is
    // skipped but the calling test still goes on.
    void Open(const char* popup = kPopup) {
        std::string scene = kQuestScene;
        scene.append(popup);
        Load(scene);
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Quests().IsReady() && GiftClient::Instance()->IsReady(); }));
        Fetch();
    }
    // Looked up by name at each call, so it can be used in lambdas without captures and no
    // reference has to outlive a scene. A scene with a Popup node must be loaded.
    static QuestRewardGUI& Popup() { return *Scenes::FindNamed("Popup")->Get<QuestRewardGUI>(); }
    // Reads the child's own switch and not those of its parents: Overlay/Stars can count as shown
    // under an Overlay that is off. Hence the separate checks on Overlay itself.
    static bool Shown(const char* child) { return Scenes::FindNamed("Popup")->At(child)->IsActiveSelf(); }
    static std::string Title() { return Popup().questTitle->Text; }
    // Calls Click on the button directly, with no pointer involved, so the bare pop-up needs no
    // layout for its buttons to work.
    static void Press(const char* button) { Scenes::FindNamed("Popup")->At(button)->Get<Button>()->Click(); }

    /// The quest with a limited hat, played to its end; its redemption can then be held up by the backend.
    void CompleteTwoStars() {
        // This quest is activated before its games are played, whereas the first test completes
        // kFirstGame without activating it. Its target is three games of two stars, hence the loop
        // of three.
        ASSERT_TRUE(Quests().ActivateQuest(kTwoStars));
        for (int game = 0; game < 3; ++game)
            Play(Game(GameType::BasketBall, GameDifficulty::Easy, GameRanking::TwoStars));
        Settle();
        ASSERT_TRUE(Quests().QuestCompleted().contains(kTwoStars));
    }
};

TEST_F(RewardPopup, ARedeemedQuestShowsItsRewardAndARefusedOneNeverShowsTheLastAgain) {
    Open();
    Play(Game(GameType::Zoveze, GameDifficulty::Easy, GameRanking::Failed));
    Settle();
    ASSERT_TRUE(Quests().QuestCompleted().contains(kFirstGame));
    // Taken after the game has settled, so whatever the game itself paid is already in it and the
    // later difference is the quest's 15 alone.
    const int larkBucks = Block().LarkBucks;
    // Copied before the redemption, because the quest is gone from the offer once it is paid.
    const std::string title = Quests().AvailableQuests().at(kFirstGame).titleText;

    Popup().RedeemReward(kFirstGame);
    // One frame is enough here: this quest has no limited reward, so there is no reservation to
    // wait for as there is with kTwoStars.
    RunFrames(1);
    EXPECT_TRUE(Popup().RewardActive());
    EXPECT_EQ(Title(), title);
    EXPECT_TRUE(Shown("Overlay"));
    EXPECT_TRUE(Shown("Overlay/Stars"));
    EXPECT_TRUE(Shown("Overlay/Earned"));
    EXPECT_FALSE(Shown("Overlay/List"));
    EXPECT_EQ(Block().LarkBucks, larkBucks + 15);
    // Counted with the reward already on show, so that a request made while redeeming cannot pass
    // for the one that closing must make.
    const int lists = Count("/quest/list");
    Press("Overlay/Continue");
    Settle();
    EXPECT_FALSE(Popup().RewardActive());
    EXPECT_GT(Count("/quest/list"), lists) << "closing a paid reward asks for the new list";

    // The quest is paid and gone: pressing again must not bring back the reward just shown as if earned anew.
    // This bare pop-up has no closing clip to switch its overlay off.
    Scenes::FindNamed("Popup")->At("Overlay")->SetActive(false);
    Popup().RedeemReward(kFirstGame);
    RunFrames(2);
    EXPECT_FALSE(Popup().RewardActive());
    EXPECT_FALSE(Popup().WaitingForReward());
    EXPECT_FALSE(Shown("Overlay"));
    // Three games on Easy are wanted and one has been played, so this call is refused as well. The
    // balance below, still 15 above the start, shows that neither refused call paid anything.
    Popup().RedeemReward(kEasyGames);
    RunFrames(2);
    EXPECT_FALSE(Popup().RewardActive()) << "not complete";
    EXPECT_EQ(Block().LarkBucks, larkBucks + 15);
}

TEST_F(RewardPopup, AnAchievementShowsAsEarnedOnlyWhenItsRedemptionIsAccepted) {
    Open();
    // A failed game still counts as played, which is enough for the achievement of one game.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    Settle();
    ASSERT_TRUE(Achievements().TargetReached(kFirstBounce));

    // One game of ten is played, so this can only be a preview: it uses the list caption and
    // leaves the stars off, while an accepted redemption further down has stars and the earned
    // caption.
    Popup().ShowAchievementReward(kRegular);
    EXPECT_TRUE(Popup().RewardActive()) << "a preview is always shown";
    EXPECT_TRUE(Shown("Overlay/List"));
    EXPECT_FALSE(Shown("Overlay/Stars"));
    Press("Overlay/Continue");

    // The preview was closed just above, so an inactive reward here means both that Continue
    // worked and that the refused redemption opened nothing.
    Popup().RedeemAchievementReward(kRegular);
    EXPECT_FALSE(Popup().RewardActive()) << "ten games are not played yet";
    EXPECT_FALSE(Achievements().IsRedeemed(kRegular));

    const int larkBucks = Block().LarkBucks;
    const int lists = Count("/quest/list");
    Popup().RedeemAchievementReward(kFirstBounce);
    EXPECT_TRUE(Achievements().IsRedeemed(kFirstBounce));
    EXPECT_TRUE(Popup().RewardActive());
    EXPECT_EQ(Title(), "First bounce");
    EXPECT_TRUE(Shown("Overlay/Stars"));
    EXPECT_TRUE(Shown("Overlay/Earned"));
    EXPECT_EQ(Block().LarkBucks, larkBucks + 10);
    Press("Overlay/Continue");
    // Gives a request for the quest list time to go out, so that the unchanged count really means
    // that none was made.
    Settle();
    EXPECT_EQ(Count("/quest/list"), lists) << "an achievement changes no quest";

    Popup().RedeemAchievementReward(kFirstBounce);
    EXPECT_FALSE(Popup().RewardActive()) << "redeemed already";
}

TEST_F(RewardPopup, AReservationThatCannotReachTheBackendOffersRetryAndPaysOnceItGetsThrough) {
    Open();
    CompleteTwoStars();

    // Stopped before the redemption, so the reservation cannot slip through. The pop-up then goes
    // through three stages: the overlay with neither reward nor error, the error, and after a
    // retry the reward.
    backend.Stop();
    Popup().RedeemReward(kTwoStars);
    EXPECT_TRUE(Shown("Overlay")) << "an empty pop-up while the reservation is under way";
    EXPECT_FALSE(Popup().RewardActive());
    ASSERT_TRUE(RunUntil([] { return Popup().ErrorActive(); }));
    EXPECT_FALSE(Popup().RewardActive());

    // The backend has to be up before Retry is pressed, or the new attempt would run into the same
    // error.
    backend.Start();
    Press("Overlay/Retry");
    ASSERT_TRUE(RunUntil([] { return Popup().RewardActive(); }));
    EXPECT_TRUE(Shown("Overlay/Stars"));
    EXPECT_FALSE(Shown("Overlay/Error"));
    // Counted after the retry has succeeded, so only what follows Continue can raise it.
    const int lists = Count("/quest/list");
    Press("Overlay/Continue");
    EXPECT_FALSE(Popup().ErrorActive());
    Settle();
    EXPECT_GT(Count("/quest/list"), lists);
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

TEST_F(RewardPopup, CancellingTheErrorLeavesTheReservationToFinishWithoutAPopUp) {
    Open();
    CompleteTwoStars();

    backend.Stop();
    Popup().RedeemReward(kTwoStars);
    ASSERT_TRUE(RunUntil([] { return Popup().ErrorActive(); }));
    // Cancel closes the pop-up and ends its waiting, but the reservation itself lives on in
    // Quests, as RewardReady shows below.
    Press("Overlay/Cancel");
    EXPECT_FALSE(Popup().ErrorActive());
    EXPECT_FALSE(Popup().WaitingForReward());

    backend.Start();
    // With the pop-up closed there is no Retry button to press, so the test asks Quests to
    // reconnect.
    Quests().RetryConnection();
    ASSERT_TRUE(RunUntil([] { return Quests().RewardReady(); }));
    // Two frames in which the pop-up could wrongly react to the reward that has become ready.
    RunFrames(2);
    EXPECT_FALSE(Popup().RewardActive()) << "paid without a pop-up";
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

TEST_F(RewardPopup, TheRewardThatReplacesTheErrorClosesAloneWithoutTheErrorFlashingBack) {
    // Needs the lobby's pop-up, as the closing clip is what is tested and the bare one has none.
    // Its panels also have other paths, such as Overlay/ErrorPanel for Overlay/Error.
    Open(kLobbyPopup);
    CompleteTwoStars();
    const auto state = [] { return Scenes::FindNamed("Popup")->At("Overlay")->Get<Animator>()->CurrentState(); };

    backend.Stop();
    Popup().RedeemReward(kTwoStars);
    ASSERT_TRUE(RunUntil([] { return Popup().ErrorActive(); }));
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown("Overlay/ErrorPanel"));
    backend.Start();
    Press("Overlay/ErrorPanel/Body/Retry");
    ASSERT_TRUE(RunUntil([] { return Popup().RewardActive(); }));
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown("Overlay/RewardPanel"));
    EXPECT_FALSE(Shown("Overlay/ErrorPanel"));
    EXPECT_FALSE(Popup().ErrorActive()) << "the reward took the error's place";

    const int lists = Count("/quest/list");
    Press("Overlay/RewardPanel/Body/Continue");
    // At 0.1 seconds the closing clip is running with the reward still visible; 0.3 seconds later,
    // at 0.4 in all, the overlay and both panels must be off. A clip made longer than that would
    // need other times here.
    RunSeconds(0.1f);
    EXPECT_TRUE(state().IsName(QuestRewardGUI::kAwardOut));
    EXPECT_TRUE(Shown("Overlay/RewardPanel")) << "shrinking away";
    EXPECT_FALSE(Shown("Overlay/ErrorPanel"));
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown("Overlay"));
    EXPECT_FALSE(Shown("Overlay/RewardPanel"));
    EXPECT_FALSE(Shown("Overlay/ErrorPanel"));
    Settle();
    // An exact count, unlike the greater-than of the other tests: an error and a reward were both
    // opened, and a second request would mean that the error was closed as a pop-up of its own.
    EXPECT_EQ(Count("/quest/list"), lists + 1) << "one new list for the one pop-up closed";
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

TEST_F(RewardPopup, APreviewListsTheLimitedCouponWhileOneIsLeftOrThePlayerHoldsIt) {
    // The backend's own quests, and one whose limited reward is a single coupon.
    const TempFolder content;
    // Works on a copy, so the quest added below does not end up in the content that other tests
    // use.
    std::filesystem::copy(backend.contentFolder, content.Path(), std::filesystem::copy_options::recursive);
    // The appended text starts with the colon, which makes the id the key of the new quest. Its
    // target of two games is never played here, so the quest stays unearned and each ShowReward is
    // a preview.
    Files::Replace(content / "quests.yaml", Files::Read(content / "quests.yaml") + kFreeJumps + R"(:
  titleText: Bounce for a free jump
  target: {PlayedGame: 2}
  reward: {larkBucks: 10, expPoints: 20}
  limitedAvailable: 1
  limitedReward: {items: {248: 1}}
)");
    // The restart follows the change of folder, so that the backend comes up with the added quest.
    backend.contentFolder = content.Path();
    backend.Restart();
    Open(kLobbyPopup);
    const std::string coupon = ProductDatabase::Instance()->GetByIdx(kFreeJump).data->icon->Name;
    const auto tiles = [] {
        std::vector<std::string> icons;
        for (const Ref<PrizeGridItem>& tile :
             Scenes::FindNamed("Popup")->At("Overlay/RewardPanel/Body/Prizes")->Get<PrizeGridHandler>()->Tiles())
            icons.push_back(tile->itemIcon->Picture ? tile->itemIcon->Picture->Name : "");
        return icons;
    };
    const int larkBucks = Block().LarkBucks, experience = Block().ExpPoints;
    // Opens the backend's own database, through which the test plays the other player and sets a
    // reservation by hand.
    Database database(BackendService::DatabaseIn(backend.Folder()));

    Popup().ShowReward(kFreeJumps);
    EXPECT_TRUE(Popup().RewardActive());
    EXPECT_EQ(Title(), "Bounce for a free jump");
    EXPECT_TRUE(Shown("Overlay/RewardPanel/Body/ListCaption"));
    EXPECT_FALSE(Shown("Overlay/RewardPanel/Body/EarnedCaption"));
    EXPECT_EQ(Popup().heading->Text, "Rewards") << "no cheer over what is not yet earned";
    EXPECT_FALSE(Shown("Overlay/RewardPanel/Stars"));
    EXPECT_THAT(tiles(), AllOf(SizeIs(3), Contains(coupon))) << "experience, LarkBucks and the coupon";
    Press("Overlay/RewardPanel/Body/Continue");
    RunSeconds(0.5f);

    // Another player takes the only coupon: the preview is down to the reward that every player gets.
    Quests::Reserve(database, Profiles::Create(database), kFreeJumps);
    // The one coupon is now reserved, 1 - 1 = 0 left, but the client has to fetch the quests again
    // before its preview can drop the tile.
    Fetch();
    Popup().ShowReward(kFreeJumps);
    EXPECT_TRUE(Popup().RewardActive());
    EXPECT_THAT(tiles(), AllOf(SizeIs(2), Not(Contains(coupon))));
    Press("Overlay/RewardPanel/Body/Continue");
    RunSeconds(0.5f);

    // A player whose quest holds a reservation keeps seeing the coupon though none is left.
    ASSERT_TRUE(Quests().ActivateQuest(kFreeJumps));
    Settle();
    // The dereference needs a stored status, which is why the quest is activated and settled
    // first.
    QuestStatus status = *Quests::ReadStatus(database, ProfileId(), kFreeJumps);
    // The number of coupons left is still 0, so the third tile can come back through this flag
    // alone.
    status.reserved = true;
    Quests::WriteStatus(database, ProfileId(), kFreeJumps, status);
    Fetch();
    Popup().ShowReward(kFreeJumps);
    EXPECT_THAT(tiles(), AllOf(SizeIs(3), Contains(coupon)));
    Press("Overlay/RewardPanel/Body/Continue");
    RunSeconds(0.5f);

    Popup().ShowReward("5a0e57000000000000000bad");
    EXPECT_FALSE(Popup().RewardActive()) << "not a quest on offer";
    EXPECT_FALSE(Shown("Overlay"));
    EXPECT_EQ(Block().LarkBucks, larkBucks) << "a preview pays nothing";
    EXPECT_EQ(Block().ExpPoints, experience);

    // A bundle that the vault has paid, after the previews, is cheered again.
    Popup().PopupRedeemedRewardBundle("Party Hat", RewardBundle{.larkBucks = 100});
    // The previews before set the same label to "Rewards", so the cheer must be put back for a
    // bundle that was paid.
    EXPECT_EQ(Popup().heading->Text, "Hooray!");
}

}  // namespace
}  // namespace hoplark
