#include "backend/ProfileClient.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/ui/UiSurvey.h"
#include "engine/ui/text/Label.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/quests/QuestGUI.h"
#include "lobby/quests/QuestGUIEntry.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "minigame/game/MiniGame.h"
#include "play/GameRecords.h"
#include "play/LobbyVisit.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"
#include "server/BackendService.h"
#include "server/store/Quests.h"

namespace hoplark {
namespace {

/// What the first game finishes: a quest that starts by itself, and an achievement.
const std::string kFirstGame = "5a0e57000000000000000001";
constexpr int kFirstBounce = 1;
/// Game seconds that a game may take.
constexpr float kLongestGame = 240;
/// The middle of the quest window's list at 1280 x 720, in pixels.
constexpr Vec2 kListMiddle{640, 360};

/// A new player's first game, whose news comes in banners that the player follows into the quest window by mouse.
class QuestWindowRoad : public LobbyVisit {
protected:
    static UIManager& Manager() { return *Named("UI").Get<UIManager>(); }
    static NotifyPopupGUI& Banner() { return *Scenes::Find<NotifyPopupGUI>(); }
    static QuestGUI& Window() { return *Scenes::Find<QuestGUI>(Include::Inactive); }
    static QuestRewardGUI& Reward() { return *Scenes::Find<QuestRewardGUI>(Include::Inactive); }
    static VarointData& Block() { return ProfileClient::Instance()->Varoint(); }
    static int Dialogue() { return DialogueRunner::Current().IsRunning() ? DialogueRunner::Current().Running() : -1; }

    /// Zoveze's offer, on Easy, and a game in which the player stands still until a ball gets through; then the
    /// locker and the trophies, and back.
    void PlayZovezeStandingStill() {
        WalkTo(Point("DodgeEm").WalkPosition);
        driver->Tap("TalkZoveze");
        driver->WaitUntil([] { return Dialogue() == 1; }, "Zoveze's dialogue");
        AcceptTheOfferUpToTheDifficulties("Want to play dodge ball?");
        driver->Tap("Easy");
        driver->WaitForScene("Zoveze");
        const auto playing = [] {
            return MiniGame::GetInstance() && MiniGame::GetInstance()->GameState == MiniGame::eGameStates::Play;
        };
        driver->WaitUntil(playing, "play");
        driver->WaitUntil([&] { return !playing(); }, "a ball to get through", kLongestGame);
        driver->WaitUntil([&] { return driver->Shows("Tap to continue"); }, "the end screen", kLongestGame);
        driver->Tap("Continue");
        BackThroughTheLockerAndTrophies();
        driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; },
                          "the hall");
        driver->WaitUntil([] { return Manager().IsDialogueActive(); }, "Zoveze's welcome back");
        TalkThrough();
    }

    /// The banner that says this, once it drops in.
    void WaitForBanner(const std::string& title) {
        driver->WaitUntil([&] { return Banner().Current() && Banner().Current()->title == title; }, title, 60);
        driver->Wait(1);
    }

    /// Turns the mouse's wheel over the list down to the first Collect button, taps it, and the reward pop-up's
    /// Continue once it shows what was paid.
    void CollectNext(const std::string& what) {
        driver->Post({.kind = InputEvent::Kind::MouseMove, .position = kListMiddle});
        for (int turns = 0; turns < 40 && !driver->Shows("Collect"); ++turns) {
            driver->Post({.kind = InputEvent::Kind::Wheel, .position = {0, -1}});
            driver->Wait(0.2f);
        }
        driver->Tap("Collect");
        driver->WaitUntil([] { return Reward().RewardActive(); }, what + "'s reward");
        driver->Wait(1);
        Picture("quests-" + what + ".png");
        driver->Tap("Continue");
        driver->WaitUntil([] { return !Reward().RewardActive(); }, "the pop-up to close");
        driver->Wait(1);
    }

    /// Turns the wheel down to the end of the list and taps the last Start in reach; the list follows the quest up
    /// to its place among those under way, where it shows as started. Returns the quest's id.
    std::string StartTheLastQuestInTheList() {
        driver->Post({.kind = InputEvent::Kind::MouseMove, .position = kListMiddle});
        for (int turns = 0; turns < 30; ++turns) {
            driver->Post({.kind = InputEvent::Kind::Wheel, .position = {0, -1}});
            driver->Wait(0.1f);
        }
        driver->Wait(1);
        std::optional<SeenControl> last;
        for (const SeenControl& control : UiSurvey::Take().Controls) {
            if (control.Caption == "Start" && control.Reachable) last = control;
        }
        EXPECT_TRUE(last) << "a quest to start";
        if (!last) return "";
        const Ref<QuestGUIEntry> row = last->Owner->Parent()->Parent()->Get<QuestGUIEntry>();
        const std::string quest = row->Quest();
        const std::string title = row->textTitle->Text;
        driver->Touch(last->Position);
        driver->WaitUntil([&] { return QuestClient::Instance()->ActiveQuests().contains(quest); },
                          "the quest to start");
        driver->Wait(1);
        Picture("quests-started.png");
        EXPECT_TRUE(driver->Shows(title)) << "still in view";
        EXPECT_TRUE(row->progressText->Owner().IsActive()) << "with its progress";
        return quest;
    }

    /// Until the backend's block holds what the game's does of every balance this road touched.
    void ExpectTheServerToAgree() {
        OnServer server;
        driver->WaitUntil(
            [&] {
                server = OnServer::Read(dataFolder.Path(), GameType::Zoveze, GameDifficulty::Easy);
                return server.block.AchRdm[0] == Block().AchRdm[0] && server.block.LarkBucks == Block().LarkBucks;
            },
            "the backend to hold the redemptions");
        EXPECT_EQ(server.block.LarkBucks, Block().LarkBucks);
        EXPECT_EQ(server.block.LarkTokens, Block().LarkTokens);
        EXPECT_EQ(std::pair(server.block.Level, server.block.ExpPoints), std::pair(Block().Level, Block().ExpPoints));
        EXPECT_EQ(server.block.QuestCount, Block().QuestCount);
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        const std::string profile = ProfileClient::Instance()->Profile().ToString();
        EXPECT_TRUE(Quests::IsFinished(database, profile, kFirstGame)) << "redeemed on the backend";
        EXPECT_FALSE(QuestClient::Instance()->ActiveQuests().contains(kFirstGame));
        EXPECT_TRUE(AchievementClient::Instance()->IsRedeemed(kFirstBounce));
    }
};

TEST_F(QuestWindowRoad, TheFirstGamesBannersLeadIntoTheWindowWhereBothAreCollectedByMouseAndTheBackendAgrees) {
    Open();
    driver->PointWithMouse(true);
    PlayZovezeStandingStill();

    // What is new counts on the menu's tab.
    EXPECT_TRUE(Named("UI").At("Screen/ZipMenu/Tab/Open/Count")->IsActiveSelf());

    // Both banners in turn; the second leads into the window.
    WaitForBanner("Quest Completed");
    Picture("quests-banner.png");
    EXPECT_TRUE(driver->Shows("Play your first game"));
    WaitForBanner("Achievement Completed");
    Picture("quests-achievement-banner.png");
    EXPECT_TRUE(driver->Shows("First bounce"));
    driver->Tap("Banner");
    driver->WaitUntil([] { return Window().IsOpen(); }, "the quest window");
    driver->Wait(1);
    Picture("quests-window.png");
    EXPECT_TRUE(driver->Shows(QuestGUI::kQuestsTitle));

    const int larkBucks = Block().LarkBucks;
    ASSERT_TRUE(Window().AchievementEntries().contains(kFirstBounce));
    CollectNext("achievement");
    EXPECT_EQ(Block().LarkBucks, larkBucks + 10) << "First bounce";
    CollectNext("quest");
    EXPECT_EQ(Block().LarkBucks, larkBucks + 10 + 15) << "and the first game's quest";
    const std::string started = StartTheLastQuestInTheList();
    driver->Tap("Close");
    driver->WaitUntil([] { return !Window().IsOpen(); }, "the window to close");
    ExpectTheServerToAgree();
    driver->WaitUntil([] { return !QuestClient::Instance()->IsFetching(); }, "the quest list");
    EXPECT_TRUE(QuestClient::Instance()->ActiveQuests().contains(started));

    // Started again against the same backend, the game and the backend still agree, and the banners stay away.
    Open();
    driver->WaitUntil([] { return !QuestClient::Instance()->IsFetching(); }, "the quest list");
    driver->Wait(12);
    EXPECT_FALSE(Banner().Current());
    ExpectTheServerToAgree();
}

}  // namespace
}  // namespace hoplark
