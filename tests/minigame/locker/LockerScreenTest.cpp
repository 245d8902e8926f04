/*
 * Runs the locker screen from a finished game to the way out: prizes as tiles, then the experience
 * bar, then Retry and Continue. Open or a hand-made load brings the scene up, Finish passes in the
 * reward, and the handler moves on as frames run and tiles are tapped. A game without a prize
 * skips the tiles, and a bar that cannot get ready must not block the exit. The later tests cover
 * leaving: the difficulty chosen for a retry, the trophy scene, and scenes that do not exist.
 */
#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "minigame/locker/LockerTest.h"

namespace hoplark {
namespace {

/// What a tile shows: the icon's picture, and the amount on it.
struct TileShows {
    Asset<Texture> icon;
    std::string amount;

    // Lets ElementsAre compare a whole row of tiles by picture and amount.
    bool operator==(const TileShows&) const = default;
};

TileShows Showing(PrizeGridItem& tile) {
    TileShows shows{tile.itemIcon->Picture, ""};
    // A tile has a label for each kind of prize and shows its amount on the active one. With none
    // active the amount stays empty, as for a single product.
    for (const Ref<Label>& text : {tile.larkBucksText, tile.larkTokensText, tile.expPointsText, tile.quantityText}) {
        if (text->Owner().IsActive()) shows.amount = text->Text;
    }
    return shows;
}

// GoogleTest finds this by argument lookup and uses it to print a tile when a comparison fails, so
// it must stay in the namespace of TileShows.
void PrintTo(const TileShows& shows, std::ostream* out) {
    *out << (shows.icon ? shows.icon->Name : "no icon") << " " << shows.amount;
}

using Locker = LockerTest;

TEST_F(Locker, ShowsThePrizesLastProductFirstAndNotesThemAsNew) {
    Open();
    const std::vector<int> products = Products(2);
    ASSERT_EQ(products.size(), 2u);
    RewardBundle reward;
    reward.expPoints = 120;
    reward.larkBucks = 10;
    reward.larkTokens = 1;
    reward.items[products[0]] = 1;
    reward.items[products[1]] = 3;
    // An entry from an earlier visit, which must survive: new products are added behind it.
    Settings().SetString("NewestItems", "12;");

    auto& grid = *Handler().PrizeGrid;
    // Set before the reward arrives, so that the experience gets a tile too, the +120 at the end
    // of the row.
    grid.IncludeExpPoints = true;
    Finish(0, reward);
    EXPECT_TRUE(Handler().OpenLocker);
    RunSeconds(1.5f);
    Handler().DisplayPrize();
    Handler().DisplayPrize();  // a second tap must not note the prizes twice

    const ProductDatabase& table = *ProductDatabase::Instance();
    std::vector<TileShows> shown;
    for (const Ref<PrizeGridItem>& tile : grid.Tiles()) shown.push_back(Showing(*tile));
    EXPECT_THAT(shown, testing::ElementsAre(
                           TileShows{table.GetByIdx(products[1]).data->icon, "x3"},
                           TileShows{table.GetByIdx(products[0]).data->icon, ""}, TileShows{table.larkTokensIcon, "+1"},
                           TileShows{table.larkBucksIcon, "+10"}, TileShows{table.expPointsIcon, "+120"}));
    // Five tiles are shrunk to 0.6 to fit, while the single tile of the last check is back at 1.
    EXPECT_FLOAT_EQ(grid.TemplateItem->Parent()->LocalScale().x, 0.6f);
    EXPECT_EQ(Settings().GetString("NewestItems"),
              "12;" + std::to_string(products[0]) + ";" + std::to_string(products[1]) + ";");

    // The experience waits for the last tile, however often a tile is tapped.
    RunSeconds(2);
    // Four taps on the first tile and one on each of the next three make seven, more than the five
    // tiles there are. A plain count of taps would have let the experience start before the last
    // tile was opened.
    const std::vector<Ref<PrizeGridItem>> tiles = grid.Tiles();
    for (int i = 0; i < 4; ++i) tiles[0]->ButtonPushed();
    for (size_t i = 1; i + 1 < tiles.size(); ++i) tiles[i]->ButtonPushed();
    RunSeconds(1);
    EXPECT_FALSE(Named("XpLevel").IsActive());
    tiles.back()->ButtonPushed();
    RunSeconds(1);
    EXPECT_TRUE(Named("XpLevel").IsActive());

    // Another grid replaces the tiles of the last.
    EXPECT_EQ(grid.BuildPrizeGrid(RewardBundle{.larkBucks = 50}, false), 1);
    // The count is taken after the world has settled, and must not include the five tiles of the
    // first grid.
    world.Settle();
    EXPECT_EQ(grid.Tiles().size(), 1u);
    EXPECT_FLOAT_EQ(grid.TemplateItem->Parent()->LocalScale().x, 1);
}

TEST_F(Locker, AGameWithoutPrizeSaysSorryAndGoesStraightToTheExperience) {
    Open();
    // Experience alone is no prize: the locker stays shut, and XpLevel comes up without a tile to
    // tap.
    Finish(0, RewardBundle{.expPoints = 40});
    EXPECT_FALSE(Handler().OpenLocker);
    RunSeconds(1.2f);
    EXPECT_TRUE(Named("Sorry").IsActive());
    EXPECT_FALSE(Named("TapPrompt").IsActive());
    EXPECT_TRUE(Named("XpLevel").IsActive());
    // A tap on the shut locker must change nothing, and the experience still runs to its end.
    Handler().DisplayPrize();
    EXPECT_FALSE(Handler().PrizeShown());
    EXPECT_TRUE(RunUntil([] { return Handler().Finished(); }));
    EXPECT_TRUE(Named("Retry").IsActive());
    EXPECT_TRUE(Named("Continue").IsActive());
}

TEST_F(Locker, OffersRetryEvenWhenTheExperienceBarCannotGetReady) {
    // No profile client at all: the bar never gets ready, and the locker must not wait for it.
    Scenes::Load("Locker", LoadMode::Additive);
    world.Settle();
    Named("Sample").SetActive(false);
    Handler().RetryScene = "Game";
    RunFrames(2);
    Finish(0, RewardBundle{.expPoints = 40});
    EXPECT_TRUE(RunUntil([] { return Handler().Finished(); }, 10));
    EXPECT_FALSE(Experience().IsReady());
    EXPECT_TRUE(Named("Retry").IsActive());
    EXPECT_TRUE(Named("Continue").IsActive());
}

TEST_F(Locker, OffersRetryAfterAWhileWhenTheProfileIsNeverReady) {
    // A profile client that is never let in stays unready; the locker gives the bar a few seconds, then goes on.
    Load(kClientScene);
    Scenes::Load("Locker", LoadMode::Additive);
    world.Settle();
    Named("Sample").SetActive(false);
    Handler().RetryScene = "Game";
    RunFrames(2);
    ASSERT_FALSE(Client().ReadyForAction());
    Finish(0, RewardBundle{.expPoints = 40});
    RunSeconds(1);
    // One second in, the locker is still waiting for the profile. It finishes later, and the
    // client is checked again afterwards to show that the wait ran out and the profile did not
    // become ready in the meantime.
    EXPECT_FALSE(Handler().Finished());
    EXPECT_TRUE(RunUntil([] { return Handler().Finished(); }, 10));
    EXPECT_FALSE(Client().ReadyForAction());
    EXPECT_TRUE(Named("Retry").IsActive());
}

TEST_F(Locker, GoesOnlyOnceTheTrophySceneIsTheActiveOne) {
    content.Provide("scenes/TrophyScene.yaml", "- {name: Trophies}\n");
    Open();
    // Loaded additively, the trophy scene is present but not the active one, so the finished
    // locker has to stay.
    Scenes::Load("TrophyScene", LoadMode::Additive);
    world.Settle();
    Finish(0, {});
    RunSeconds(3);
    ASSERT_TRUE(Scenes::FindNamed("Locker"));
    EXPECT_TRUE(Handler().Finished());

    // Arrived in the trophy scene, a locker still about goes.
    Scenes::Load("TrophyScene");
    world.Settle();
    Scenes::Load("Locker", LoadMode::Additive);
    world.Settle();
    Named("Sample").SetActive(false);
    Finish(0, {});
    // With the trophy scene active, the locker removes itself without any button being pressed.
    EXPECT_TRUE(RunUntil([] { return !Scenes::FindNamed("Locker"); }, 5));
}

TEST_F(Locker, RetriesAtTheChosenDifficultyOnceTokensHaveUnlockedIt) {
    Open();
    TokenClient& tokens = *TokenClient::Instance();
    // Two scales meet in this test. TokenClient, SetRetryDifficulty and the enum count from 0
    // (Easy 0, Medium 1, Hard 2), while the "Difficulty" setting is one higher, so choosing 2
    // below stores 3.
    const int game = static_cast<int>(GameType::Zoveze);
    ASSERT_TRUE(tokens.IsGameUnlocked(game, 0));
    ASSERT_FALSE(tokens.IsGameUnlocked(game, 2));
    Settings().SetInt("Difficulty", 1);
    Finish(0, {}, GameType::Zoveze);
    ASSERT_TRUE(RunUntil([] { return Handler().Finished(); }));

    // Hard is locked: its button is refused, and nothing is stored or loaded.
    Handler().SetRetryDifficulty(2);
    RunSeconds(2);
    EXPECT_EQ(Settings().GetInt("Difficulty"), 1);
    EXPECT_TRUE(Scenes::IsLoaded("Locker"));

    // Enough tokens to pay for both steps, Medium first and then Hard.
    Block().LarkTokens = 1000;
    ASSERT_TRUE(tokens.UnlockGame(game, 1));
    ASSERT_TRUE(tokens.UnlockGame(game, 2));
    Settings().SetInt("Difficulty", 2);
    Handler().OpenDifficultyPanelLocker();
    EXPECT_TRUE(Named("Difficulty").IsActive());
    // The stored 2 is read back as Medium, one lower on the enum's scale.
    EXPECT_EQ(Handler().RetryDifficulty.SelectedDifficulty, GameDifficulty::Medium);
    EXPECT_TRUE(Named("MediumSlot").FindNamed("Highlight")->IsActive());
    // The lock is expected to be switched off, and a search without Include::Inactive would not
    // find it.
    EXPECT_FALSE(Named("HardSlot").FindNamed("Lock", Include::Inactive)->IsActive());

    // Closed, the panel takes its backdrop with it; opened again, it is all there.
    Named("Difficulty").FindNamed("Close")->Get<Button>()->Click();
    RunSeconds(1);
    EXPECT_FALSE(Named("Difficulty").IsActive());
    Handler().OpenDifficultyPanelLocker();
    RunSeconds(1);
    EXPECT_TRUE(Named("Dim").IsActive());
    EXPECT_TRUE(Named("Window").IsActive());

    Handler().SetRetryDifficulty(2);
    EXPECT_EQ(Settings().GetInt("Difficulty"), 3);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Game"; }, 5));
    // Inactive nodes are searched as well, so a locker that was merely hidden would still be
    // found.
    EXPECT_FALSE(Scenes::FindNamed("Locker", Include::Inactive));
}

TEST_F(Locker, RetriesAtOnceWhileMediumIsLocked) {
    Open();
    Settings().SetInt("Difficulty", 1);
    Finish(0, {});
    ASSERT_TRUE(RunUntil([] { return Handler().Finished(); }));
    // With Medium locked there is nothing to choose, so the same button skips the panel and starts
    // the retry at the stored difficulty.
    EXPECT_FALSE(Handler().allowDifficultyPanel);
    Handler().OpenDifficultyPanelLocker();
    EXPECT_FALSE(Named("Difficulty").IsActive());
    EXPECT_EQ(Settings().GetInt("Difficulty"), 1);
    EXPECT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Game"; }, 5));
}

TEST_F(Locker, StaysWhenTheSceneToGoToIsMissing) {
    Open();
    Finish(0, {});
    ASSERT_TRUE(RunUntil([] { return Handler().Finished(); }));
    // Both ways out are pointed at scenes that do not exist. The locker must stay loaded with
    // Retry still showing, so the player is not left without a screen, and the log names the
    // missing scene.
    Handler().TrophySceneName = "Elsewhere";
    Handler().ContinueToTrophies();
    Handler().RetryScene = "Nowhere";
    Handler().RetryMiniGame();
    RunSeconds(2);
    EXPECT_TRUE(Scenes::IsLoaded("Locker"));
    EXPECT_TRUE(Scenes::FindNamed("Locker"));
    EXPECT_TRUE(Named("Retry").IsActive());
    EXPECT_THAT(log.Text(), testing::HasSubstr("There is no scene \"Elsewhere\""));
}

}  // namespace
}  // namespace hoplark
