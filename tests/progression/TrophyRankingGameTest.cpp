/*
 * Plays the ranking scene of one finished game and checks which board, title, marks, curtain and
 * champion position it shows. Open loads the scene, sets its options and then hands the score
 * board the game played. The tests let time pass or call ChangeOrientation, and use the changing
 * flag to tell a turn under way from a board that stands. Nodes are looked up by name, so renaming
 * one in the scene breaks these tests.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "progression/ProgressionTest.h"
#include "progression/scores/PlayerParks.h"
#include "progression/scores/ScoreBoardRanking.h"
#include "progression/scores/TrophyRankingGame.h"

namespace hoplark {
namespace {

constexpr const char* kTrophies = R"(
- {name: Parks, KnownParks: {}}
- {name: Trophies, template: scores/TrophyRankingGame}
)";

/// Stands for the lobby's park locator.
class KnownParks : public Component, public PlayerParks {
public:
    // Empty means that there is no home base; the expected boards then have the Global scope only.
    std::string home;

    static void Describe(Schema<KnownParks>&) {}
    std::string HomeParkName() const override { return home; }
    std::string CurrentParkName() const override { return ""; }
};

using M = ScoreboardMode;
using L = ScoreboardLocal;

class TrophyRankingGameTest : public ProgressionTest {
protected:
    /// Opens the trophies as the game's carrier does: the board is given the game just played as the scene loads.
    void Open(std::optional<std::pair<GameType, GameDifficulty>> played, bool homeBase, bool versus = false,
              bool event = false) {
        // The scene text and the component type go in before the load that needs them; nodes are
        // looked up once the world has settled.
        content.Provide("scenes/Trophies.yaml", kTrophies);
        Register<KnownParks>();
        Start();
        Scenes::Load("Trophies", LoadMode::Additive);
        world.Settle();
        Named("Parks").Get<KnownParks>()->home = homeBase ? "Hoplark Bayside" : "";
        Trophies().versusEnabled = versus;
        Trophies().eventEnabled = event;
        // With no game played, the score board keeps the game and difficulty it has by itself.
        if (played) Board().PushPlayerStats(played->first, played->second, true);
    }
    static TrophyRankingGame& Trophies() { return *Named("Trophies").Get<TrophyRankingGame>(); }
    static ScoreBoardRanking& Board() { return *Named("Board").Get<ScoreBoardRanking>(); }
    static std::string Curtain() { return Named("Curtain").Get<Label>()->Text; }
    static std::string Subtitle() { return Named("Subtitle").Find<Label>()->Text; }
    static int CurtainGlyphs() {
        const std::string text = Curtain();
        const std::string_view glyph = "\u2122";
        int count = 0;
        // The search goes by bytes and the glyph takes several in UTF-8, so each step skips its
        // whole length. An empty text gives 0.
        for (size_t at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at + glyph.size())) ++count;
        return count;
    }
    // Gives the mark's own name when it is lit, else an empty string. Joined for three marks, two
    // lit ones would give GlobalLocal, say, and match no single name.
    static std::string Shown(const char* mark) { return Named(mark).IsActive() ? mark : ""; }

    /// Waits for the next board to stand, and tells what it shows.
    std::pair<M, L> NextBoard() {
        // Waits for the flag to rise and then to fall. Called in the middle of a change, the first
        // wait ends at once and the board of that same change is returned. Timeouts use EXPECT, as
        // ASSERT needs a void function.
        EXPECT_TRUE(RunUntil([] { return Trophies().changing; }, 30));
        EXPECT_TRUE(RunUntil([] { return !Trophies().changing; }, 30));
        return {Trophies().currentMode, Trophies().currentLocal};
    }
};

TEST_F(TrophyRankingGameTest, TurnsThroughTheScopesAndTimeSpansOfTheGamePlayed) {
    struct Case {
        bool homeBase, versus, event;
        std::vector<std::pair<M, L>> boards;
    };
    // Within a time span the scopes run Versus, Local, Global, less those ruled out; Versus needs
    // a home base as well as its option, as the third case shows. The start is at Local or Global,
    // so in the last case the Versus board of Daily comes only after the wrap, as the ninth.
    const Case cases[] = {
        {true,
         false,
         false,
         {{M::Daily, L::Local},
          {M::Daily, L::Global},
          {M::AllTime, L::Local},
          {M::AllTime, L::Global},
          {M::Daily, L::Local}}},
        {false, false, false, {{M::Daily, L::Global}, {M::AllTime, L::Global}, {M::Daily, L::Global}}},
        {false,
         true,
         true,
         {{M::Daily, L::Global}, {M::AllTime, L::Global}, {M::Event, L::Global}, {M::Daily, L::Global}}},
        {true,
         true,
         true,
         {{M::Daily, L::Local},
          {M::Daily, L::Global},
          {M::AllTime, L::HomebaseVersus},
          {M::AllTime, L::Local},
          {M::AllTime, L::Global},
          {M::Event, L::HomebaseVersus},
          {M::Event, L::Local},
          {M::Event, L::Global},
          {M::Daily, L::HomebaseVersus}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "home base " << c.homeBase << ", versus " << c.versus << ", event "
                                        << c.event);
        Open(std::pair(GameType::RezureReze, GameDifficulty::Hard), c.homeBase, c.versus, c.event);
        for (const auto& board : c.boards) {
            EXPECT_EQ(NextBoard(), board);
            EXPECT_EQ(Board().CurrentGame, GameType::RezureReze) << "the game never changes";
            EXPECT_EQ(Board().CurrentDifficulty, GameDifficulty::Hard);
            EXPECT_EQ(Named("Title").Get<Label>()->Text, "Rezure Reze Ranking: Ace");
            // The subtitle and the one mark name the board that stands.
            EXPECT_EQ(Subtitle(), Trophies().Subtitle());
            if (board == std::pair(M::Daily, L::Local)) {
                EXPECT_EQ(Subtitle(), "Daily Hoplark Bayside") << "the home park by its name";
            }
            const char* mark = board.second == L::Global ? "Global" : board.second == L::Local ? "Local" : "Versus";
            EXPECT_EQ(Shown("Global") + Shown("Local") + Shown("Versus"), mark);
        }
        Named("Trophies").DestroyNow();
        Shutdown();
    }
}

TEST_F(TrophyRankingGameTest, WithoutAGamePlayedItShowsTheCoinGameOnEasy) {
    Open(std::nullopt, false);
    EXPECT_EQ(NextBoard(), std::pair(M::Daily, L::Global));
    EXPECT_EQ(Board().CurrentGame, GameType::Zoveze);
    EXPECT_EQ(Board().CurrentDifficulty, GameDifficulty::Easy);
}

TEST_F(TrophyRankingGameTest, TheButtonShowsTheNextBoardAtOnceButNotDuringAChange) {
    Open(std::pair(GameType::BasketBall, GameDifficulty::Medium), true);
    RunFrames(2);
    ASSERT_TRUE(Trophies().changing);
    EXPECT_FALSE(Named("Next").IsActive());
    // Sent while the first change runs. The request must not be kept for later either, or the
    // board after this change would be cut short.
    Trophies().ChangeOrientation();
    EXPECT_FALSE(Trophies().ForcingChange()) << "a press during a change is lost";

    ASSERT_TRUE(RunUntil([] { return !Trophies().changing; }));
    EXPECT_TRUE(Named("Next").IsActive());
    RunSeconds(3);
    EXPECT_FALSE(Trophies().changing) << "a board stands for " << Trophies().ChangeBoardSpeed << " s";
    Trophies().ChangeOrientation();
    RunFrames(2);
    EXPECT_TRUE(Trophies().changing);
    EXPECT_FALSE(Trophies().ForcingChange());
    EXPECT_EQ(NextBoard(), std::pair(M::Daily, L::Global));
    // Untouched, the next comes after the board's time, counted from when the champion set out.
    RunSeconds(Trophies().ChangeBoardSpeed - Trophies().moveTime - 0.5f);
    // The walk is part of the board's time, so moveTime comes off the wait. With a board time of
    // 10 and a walk of 2, nothing may change for 7.5 s, and the change must then come within 3 s.
    EXPECT_FALSE(Trophies().changing);
    EXPECT_TRUE(RunUntil([] { return Trophies().changing; }, Trophies().moveTime + 1));
}

TEST_F(TrophyRankingGameTest, TheCurtainStandsAtFirstAndOnlyRollsAway) {
    Open(std::pair(GameType::Zoveze, GameDifficulty::Easy), false);
    RunFrames(1);
    const int whole = KioskRanking::LINECHARACTERS * KioskRanking::LINEAMOUNT;
    EXPECT_EQ(CurtainGlyphs(), whole);
    // The first change only takes the curtain away; the next draws it first.
    for (const bool rollsDown : {false, true}) {
        int least = whole;
        bool grew = false;
        int glyphs = CurtainGlyphs();
        ASSERT_TRUE(RunUntil([&] {
            const int now = CurtainGlyphs();
            // A rise counts only once an earlier sample was below the full curtain, so this comes
            // before least and glyphs are updated. Samples of 0, 40 and 80 set grew at 40; a
            // curtain that only shrinks leaves it false.
            grew = grew || (now > glyphs && least < whole);
            least = std::min(least, now);
            glyphs = now;
            return Named("Next").IsActive();
        }));
        EXPECT_EQ(grew, rollsDown);
        EXPECT_EQ(CurtainGlyphs(), 0);
        Trophies().ChangeOrientation();
        RunFrames(1);
    }
}

TEST_F(TrophyRankingGameTest, TheChampionWalksOffAndOnWithoutJumping) {
    Open(std::pair(GameType::Zoveze, GameDifficulty::Easy), false);
    Node& champion = Named("Champion");
    Animator& animator = *champion.Find<Animator>();
    // Read before the first frame, which puts the champion at offPosition.
    const Vec3 home = champion.LocalPosition();
    RunFrames(1);
    EXPECT_EQ(champion.LocalPosition(), Trophies().offPosition);
    ASSERT_TRUE(RunUntil([&] { return Named("Next").IsActive(); }));
    EXPECT_EQ(champion.LocalPosition(), home);
    EXPECT_TRUE(Trophies().seeCharacter);

    // The next change brings the champion back before the walk off has ended: the walk on sets out from there.
    const float step = glm::distance(home, Trophies().offPosition) / Trophies().moveTime / 60 * 1.01f;
    Trophies().ChangeOrientation();
    ASSERT_TRUE(RunUntil([] { return Trophies().changing; }));
    Vec3 last = champion.LocalPosition();
    // The longest move between two samples, held against one frame's share of the walk at 60
    // frames a second, plus one percent. A walk of 6 units in 2 s allows 0.0505 a frame.
    float longest = 0;
    bool walkedOff = false;
    bool walkedOn = false;
    ASSERT_TRUE(RunUntil([&] {
        longest = std::max(longest, glm::distance(last, champion.LocalPosition()));
        last = champion.LocalPosition();
        walkedOff = walkedOff || animator.CurrentState().IsName("MenuOutro");
        // The intro counts only after the outro was seen, since the animator may still be in the
        // intro of the first change.
        walkedOn = walkedOn || (walkedOff && animator.CurrentState().IsName("MenuIntro"));
        return Named("Next").IsActive();
    }));
    EXPECT_TRUE(walkedOff);
    EXPECT_TRUE(walkedOn);
    EXPECT_LE(longest, step);
    EXPECT_EQ(champion.LocalPosition(), home);
}

}  // namespace
}  // namespace hoplark
