/*
 * Plays the memory game from its difficulty buttons to its end, by the bot, by mouse and by a
 * random player, and checks the logic, the screen and the backend afterwards. Open launches the
 * scene and takes the profile that ExpectTheServerUnchanged later compares with, so it has to come
 * before any play. The bot is made after a difficulty is tapped; it first pounds rounds back and
 * then, with mistakes on, loses the hearts. Tests that play again keep a reference to the old
 * logic, which tells the reloaded scene from the one before it.
 */
#include "drive/Sights.h"
#include "engine/scene/Scenes.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "games/larkmansays/LarkManSaysGameLogic.h"
#include "play/CourtGameTest.h"
#include "play/LarkManSaysBot.h"

namespace hoplark {
namespace {

constexpr const char* kScene = "LarkManSays";
/// Game seconds that the bot may take over a round, the show and the hops and pounds of a long sequence.
constexpr float kLongestRound = 90;

/// All that the backend keeps of the player: the block, and a score row of any game at any difficulty.
struct Profile {
    VarointData block;
    size_t scoreRows = 0;

    static Profile Read(const std::filesystem::path& dataFolder) {
        Profile profile;
        for (int game = 0; game < static_cast<int>(GameType::Nb); ++game) {
            for (int difficulty = 0; difficulty < kGameDifficulties; ++difficulty) {
                const OnServer seen =
                    OnServer::Read(dataFolder, static_cast<GameType>(game), static_cast<GameDifficulty>(difficulty));
                // The block is overwritten at each read, so the last one stays, while the score
                // rows add up over the games and difficulties.
                profile.block = seen.block;
                profile.scoreRows += seen.scores.size();
            }
        }
        return profile;
    }
};

/// The memory game, opened at the size of the drawing budget with its difficulty buttons up, and played by input alone.
class LarkManSays : public CourtGameTest {
protected:
    Driver& Open() {
        Driver& game = LaunchAtBudgetSize(kScene);
        // The buttons are waited for first, so the profile is read with the scene ready and
        // nothing yet played.
        game.WaitUntil([&] { return game.Offers("Easy"); }, "the difficulty buttons");
        before = Profile::Read(dataFolder.Path());
        return game;
    }

    // Dereferences the instance, so it may be called only while the game's scene is loaded.
    static LarkManSaysFieldLogic& Logic() { return *LarkManSaysFieldLogic::GetInstance(); }
    static bool Over() { return Logic().gameOver; }

    /// Pounds wrong fields until the last heart is gone.
    void LoseTheHearts(LarkManSaysBot& bot) {
        // Stays on afterwards, so a bot that is to play properly again needs it turned off.
        bot.mistakes = true;
        bot.PlayUntil(Over, "the last heart to go", kLongestRound);
    }

    /// Nothing of the game reached the backend: no score, no reward, no experience.
    void ExpectTheServerUnchanged() {
        // Gives a late write time to arrive before the profile is read. Score rows are held
        // against zero, not against the earlier count, so the player must start without scores.
        driver->Wait(3);
        const Profile after = Profile::Read(dataFolder.Path());
        EXPECT_EQ(after.scoreRows, 0u);
        EXPECT_EQ(after.block.LarkBucks, before.block.LarkBucks);
        EXPECT_EQ(after.block.LarkTokens, before.block.LarkTokens);
        EXPECT_EQ(std::pair(after.block.Level, after.block.ExpPoints),
                  std::pair(before.block.Level, before.block.ExpPoints));
    }

    /// A new game's buttons, after the reload.
    void ExpectAFreshStart(const Ref<LarkManSaysFieldLogic>& old) {
        // The old reference turns empty when its scene goes; without that half of the condition,
        // the instance still standing from the finished game would end the wait at once.
        driver->WaitUntil([&] { return !old && LarkManSaysFieldLogic::GetInstance(); }, "the scene to load again");
        driver->WaitUntil([this] { return driver->Offers("Medium"); }, "the difficulty buttons again");
        EXPECT_TRUE(Logic().selection);
        EXPECT_EQ(Logic().round, 0);
    }

    // Filled by Open; the comparison means nothing without it.
    Profile before;
};

/// Where a text stands on the screen now, and how many texts hold it.
std::optional<Vec2> PlaceOf(std::string_view text) {
    for (const Sight& sight : LookAtScreen()) {
        // Wants the whole text and gives the first match, unlike TextsHolding, which also counts a
        // longer text such as "Round: 4" for "Round: ".
        if (sight.text == text) return sight.place;
    }
    return std::nullopt;
}
size_t TextsHolding(std::string_view text) {
    const std::vector<Sight> sights = LookAtScreen();
    return static_cast<size_t>(
        std::ranges::count_if(sights, [&](const Sight& sight) { return sight.text.find(text) != std::string::npos; }));
}

TEST_F(LarkManSays, TheBotRemembersRoundsWithinTheBudgetUntilItsHeartsAreGoneAndPlaysAgain) {
    Driver& game = Open();
    EXPECT_FALSE(game.Shows("Round")) << "nothing of play before the choice";
    Picture("larkmansays-choice.png");
    game.Tap("Easy");
    game.Wait(0.1f);
    EXPECT_FALSE(game.Offers("Hard")) << "the buttons go once one is pressed";
    LarkManSaysBot bot(game);
    int busiest = 0, mostDraws = 0;
    bot.PlayUntil(
        [&] {
            // The busiest moment is a column of light up over the court, with the crowd round it.
            if (game.Shows("Watch!") && Time::Frame() % 20 == 0) {
                // Measured on every twentieth frame of the show, and a picture is taken only when
                // the triangles beat the highest count so far.
                const Driver::Stats stats = game.Measure();
                if (stats.triangles > busiest) Picture("larkmansays-show.png");
                busiest = std::max(busiest, stats.triangles);
                mostDraws = std::max(mostDraws, stats.draws);
            }
            return bot.RoundsDone() >= 4;
        },
        "four rounds pounded back", 4 * kLongestRound);
    // Four rounds without a heart lost show that the bot's own notes matched the game's sequence;
    // a single wrong pound would leave fewer than three.
    EXPECT_EQ(Logic().lives, 3) << "no field pounded out of turn or out of order";
    // The round may already have moved past the fourth when the condition is met, hence at least
    // and not exactly.
    EXPECT_GE(Logic().round, 4);
    // Shows that something was measured; with no measurement both counts would stay 0 and pass the
    // limits below.
    EXPECT_GT(busiest, 0);
    EXPECT_LT(busiest, 60000);
    EXPECT_LT(mostDraws, 200);

    LoseTheHearts(bot);
    // Looks in the short time between the last heart and the end screen, when the court still has
    // its own Restart button.
    game.Wait(0.1f);
    EXPECT_TRUE(game.Offers("Restart"));
    Picture("larkmansays-over.png");
    game.WaitForText("Out of hearts!");
    game.Wait(1);
    Picture("larkmansays-end.png");
    EXPECT_FALSE(game.Offers("Restart")) << "the end screen's own buttons take over";
    EXPECT_TRUE(game.Shows(fmt::format("Round: {}", Logic().round))) << "the end screen shows the round reached";
    EXPECT_EQ(TextsHolding("Round: "), 1u) << "and only the end screen";
    // Must be taken before the tap, as the reload replaces the instance.
    const Ref<LarkManSaysFieldLogic> old = LarkManSaysFieldLogic::GetInstance();
    game.Tap("Play again");
    ExpectAFreshStart(old);
    ExpectTheServerUnchanged();
}

TEST_F(LarkManSays, UnderThePauseMenuTheDifficultyButtonsAreNeitherShownNorPressed) {
    Driver& game = Open();
    // Noted while the button still shows: under the menu it can't be found by its text, so the
    // touch goes to the bare place instead.
    const std::optional<Vec2> easy = PlaceOf("Easy");
    ASSERT_TRUE(easy);
    game.Tap("PauseButton");
    game.Wait(0.5f);
    EXPECT_TRUE(game.Offers("Resume"));
    EXPECT_FALSE(game.Shows("Easy"));
    EXPECT_FALSE(game.Shows("Hard"));
    game.Touch(*easy);
    game.Wait(0.5f);
    EXPECT_TRUE(Logic().selection) << "no game was started behind the pause menu";
    game.Tap("Resume");
    game.WaitUntil([&] { return game.Offers("Easy"); }, "the difficulty buttons back");
    game.Tap("Easy");
    game.Wait(0.1f);
    EXPECT_FALSE(Logic().selection);
}

TEST_F(LarkManSays, OnHardTheFirstWrongFieldEndsItAndRestartPlaysAgain) {
    Driver& game = Open();
    game.Tap("Hard");
    LarkManSaysBot bot(game);
    LoseTheHearts(bot);
    // The first wrong pound ends the game, so it is still in its first round.
    EXPECT_EQ(Logic().round, 1);
    EXPECT_EQ(Logic().fields.size(), 5u);
    const Ref<LarkManSaysFieldLogic> old = LarkManSaysFieldLogic::GetInstance();
    game.Tap("Restart");
    ExpectAFreshStart(old);
}

TEST_F(LarkManSays, ByMouseInAWindowItIsPlayedToItsEndAndLeftForTheLobby) {
    Driver& game = Open();
    game.PointWithMouse(true);
    game.Tap("Medium");
    LarkManSaysBot bot(game);
    // One round is pounded back first, so that the backend is compared after a game with something
    // achieved in it, not just an immediate loss.
    bot.PlayUntil([&] { return bot.RoundsDone() >= 1; }, "a round pounded back", kLongestRound);
    LoseTheHearts(bot);
    EXPECT_EQ(Logic().lives, 0);
    game.WaitForText("Out of hearts!");
    game.Tap("Leave");
    game.WaitForScene("Lobby");
    ExpectTheServerUnchanged();
}

/// A seed for the random player.
class LarkManSaysRandomInput : public LarkManSays, public testing::WithParamInterface<unsigned> {};

TEST_P(LarkManSaysRandomInput, WithPausesNeverHangsOrThrows) {
    Open();
    RandomPlayer player(*driver, GetParam());
    bool chosen = false;
    player.PlayUntil(
        [&] {
            // The scene is checked before the logic is touched, since there may be no instance
            // once the player has left. The flag keeps its value after that, and leaving the scene
            // ends the play.
            chosen |= Scenes::IsLoaded(kScene) && !Logic().selection;
            return !Scenes::IsLoaded(kScene);
        },
        180);
    EXPECT_TRUE(chosen) << "a difficulty was picked";
    EXPECT_GT(player.Pauses(), 0);
    EXPECT_GT(player.Moves(), 100);
}

// Each seed runs as a test of its own, so a failure names the seed to play again.
INSTANTIATE_TEST_SUITE_P(Seeds, LarkManSaysRandomInput, testing::Values(3u, 8u));

}  // namespace
}  // namespace hoplark
