#include "core/kiosk/FranchiseController.h"
#include "core/scenes/SceneFade.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "platform/StoredSettings.h"
#include "progression/ProgressionTest.h"
#include "progression/scores/ParkFilms.h"
#include "progression/scores/PlayerParks.h"
#include "progression/scores/ScoreBoardRanking.h"
#include "progression/scores/TrophyRanking.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

constexpr const char* kBoard = R"(
- {name: Fader, template: scene/Fader}
- {name: Parks, ParkHere: {}}
- {name: Films, FakeFilms: {}}
- {name: ParkBoard, template: scores/TrophyRanking, TrophyRanking: {_showDebug: true}}
)";

/// Stands for the lobby's park locator, which finds the park a moment after the scene starts.
class ParkHere : public Component, public PlayerParks {
public:
    // Empty until Open fills it in, a few frames after the scene has started.
    std::string current;

    static void Describe(Schema<ParkHere>&) {}
    std::string HomeParkName() const override { return "Hoplark Bayside"; }
    std::string CurrentParkName() const override { return current; }
};

/// Stands for the playlist player: each film lasts a second, and a list may have none.
class FakeFilms : public Component, public ParkFilms {
public:
    std::array<bool, 2> has{true, true};
    std::vector<List> asked;  ///< every list asked, refused or not
    float playing = 0;        ///< seconds left of the film on screen

    static void Describe(Schema<FakeFilms>&) {}
    // Notes the request before deciding, so refused ones are seen too. It refuses while a film
    // runs or when the list is empty, and the caller must then try elsewhere.
    bool PlayNextFilm(List list) override {
        asked.push_back(list);
        if (playing > 0 || !has[static_cast<int>(list)]) return false;
        playing = 1;
        return true;
    }
    bool FilmPlaying() const override { return playing > 0; }
    // Takes off one frame at 60 frames a second. Between films the value sinks below zero, which
    // does no harm, as it is only tested for being above zero and set anew by the next film.
    void OnFrame() override { playing -= 1.0f / 60; }
};

using M = ScoreboardMode;
using L = ScoreboardLocal;
using D = TrophyRanking::eDType;

/// What one step of the flow showed.
struct Step {
    // A film step fills in only this field; the others keep their defaults, so that comparing it
    // with an expected step of the same kind succeeds.
    D kind;
    GameType game = GameType::Zoveze;
    GameDifficulty difficulty = GameDifficulty::Easy;
    M mode = M::AllTime;
    L local = L::Global;
    bool operator==(const Step&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print a step in a failed
// comparison.
void PrintTo(const Step& step, std::ostream* out) {
    *out << "{kind " << static_cast<int>(step.kind) << ", game " << static_cast<int>(step.game) << ", difficulty "
         << static_cast<int>(step.difficulty) << ", mode " << static_cast<int>(step.mode) << ", scope "
         << static_cast<int>(step.local) << "}";
}

class TrophyRankingTest : public ProgressionTest {
protected:
    /// Opens the board where the kiosk's reset leaves it, or at another stored place.
    void Open(int storedStep = 0, std::function<void(TrophyRanking&)> setUp = {}) {
        Register<ParkHere, FakeFilms>();
        for (const auto& place : FranchiseController::kResetBoardPlace)
            StoredSettings::Current().SetInt(place.key, place.value);
        // Written after the reset's values, so that the step asked for wins should the reset hold
        // the same key.
        StoredSettings::Current().SetInt(FranchiseController::kDisplayTypeSetting, storedStep);
        content.Provide("scenes/Board.yaml", kBoard);
        Start();
        Scenes::Load("Board", LoadMode::Additive);
        world.Settle();
        // Runs on the loaded board before its first counted frames, so that a changed flow or
        // option is in force from the first step.
        if (setUp) setUp(Board());
        RunFrames(5);
        Named("Parks").Get<ParkHere>()->current = "Hoplark Mile High";
    }
    static TrophyRanking& Board() { return *Named("ParkBoard").Get<TrophyRanking>(); }
    static FakeFilms& Films() { return *Named("Films").Get<FakeFilms>(); }

    /// Waits for the flow's next step to begin, and, for a board, until it stands.
    Step NextStep() {
        // The index is watched and not the kind, since neighbouring steps are often both score
        // boards. A step that began before this call is not reported.
        const int from = Board().currentDType;
        EXPECT_TRUE(RunUntil([from] { return Board().currentDType != from; }, 60));
        const D kind = Board().DisplayFlow[Board().currentDType];
        if (kind != D::LeaderBoard) return {kind};
        EXPECT_TRUE(RunUntil([] { return !Board().changing; }, 30));
        const TrophyRanking& board = Board();
        return {kind, board.currentGame, board.currentDifficulty, board.currentMode, board.currentLocal};
    }
};

TEST_F(TrophyRankingTest, AfterAResetTheFlowTurnsThroughTimeSpansScopesAndGamesWithFilmsBetween) {
    LogCapture log;
    Open();
    const GameType zoveze = GameType::Zoveze, basket = GameType::BasketBall, flippy = GameType::RezureReze,
                   riot = GameType::DudezevAvez;
    const auto board = [](GameType game, M mode, L local) {
        return Step{D::LeaderBoard, game, GameDifficulty::Easy, mode, local};
    };
    // The time span turns fastest, then the scope, then the game, and a film leaves that place as
    // it is: All-Time Global follows the first film just as if none had come between. The stored
    // step is 0, so the list begins at step 1 and its films are steps 4, 9 and 14; after 14 the
    // flow is back at 0.
    const std::vector<Step> flow{board(zoveze, M::Daily, L::Local),
                                 board(zoveze, M::AllTime, L::Local),
                                 board(zoveze, M::Daily, L::Global),
                                 {D::MerrowAd},
                                 board(zoveze, M::AllTime, L::Global),
                                 board(basket, M::Daily, L::Local),
                                 board(basket, M::AllTime, L::Local),
                                 board(basket, M::Daily, L::Global),
                                 {D::Birthday},
                                 board(basket, M::AllTime, L::Global),
                                 board(flippy, M::Daily, L::Local),
                                 board(flippy, M::AllTime, L::Local),
                                 board(flippy, M::Daily, L::Global),
                                 {D::FranchiseAd},
                                 board(flippy, M::AllTime, L::Global),
                                 board(riot, M::Daily, L::Local)};
    for (size_t k = 0; k < flow.size(); ++k) {
        SCOPED_TRACE(k);
        const Step step = NextStep();
        EXPECT_EQ(step, flow[k]);
        if (step.kind != D::LeaderBoard) continue;
        EXPECT_EQ(Named("TimeSpan").Get<Label>()->Text, step.mode == M::Daily ? "Daily Ranking" : "All-Time Ranking");
        EXPECT_EQ(Named("Local").IsActive(), step.local == L::Local) << "the scope's mark";
        EXPECT_EQ(Named("Global").IsActive(), step.local == L::Global);
        EXPECT_EQ(Named("Board").Get<ScoreBoardRanking>()->CurrentGame, step.game) << "the score board follows";
    }
    using enum ParkFilms::List;
    // One request for each film step, in order. The birthday step asks for the brand's list
    // because the user is no franchise, which the log line below confirms.
    EXPECT_THAT(Films().asked, testing::ElementsAre(Static, Static, Dynamic)) << "the brand's twice, the park's once";
    EXPECT_EQ(Named("Park").Find<Label>()->Text, "Hoplark Mile High");
    EXPECT_THAT(log.Text(), testing::HasSubstr("User is no franchise, displaying merrow and not birthday"));
}

TEST_F(TrophyRankingTest, WithEventsAndVersusOneGameRunsThroughNineBoards) {
    Open(0, [](TrophyRanking& board) {
        board.eventTimeEnabled = board.versusEnabled = true;
        // Without film steps each step is a board. Three time spans in three scopes make nine, so
        // the tenth, at k = 9, is the first of the next game.
        board.DisplayFlow.fill(D::LeaderBoard);
    });
    std::vector<std::pair<M, L>> seen;
    for (int k = 0; k < 10; ++k) {
        const Step step = NextStep();
        seen.emplace_back(step.mode, step.local);
        EXPECT_EQ(step.game, k < 9 ? GameType::Zoveze : GameType::BasketBall) << k;
    }
    const std::vector<std::pair<M, L>> expected{
        {M::Event, L::HomebaseVersus}, {M::Daily, L::HomebaseVersus}, {M::AllTime, L::HomebaseVersus},
        {M::Event, L::Local},          {M::Daily, L::Local},          {M::AllTime, L::Local},
        {M::Event, L::Global},         {M::Daily, L::Global},         {M::AllTime, L::Global},
        {M::Event, L::HomebaseVersus}};
    EXPECT_EQ(seen, expected);
}

TEST_F(TrophyRankingTest, TheStoredPlaceWrapsAndAPastLastGameMovesToTheNextDifficulty) {
    // The last step stored: the flow begins again at its first.
    Open(14);
    ASSERT_TRUE(RunUntil([] { return Board().changing; }));
    EXPECT_EQ(Board().currentDType, 0);
    // Puts the board on the last game's second to last place. The next step takes All-Time Global;
    // the one after has no time span, scope or game left to turn to, so it goes back to the first
    // game and raises the difficulty from Easy to Medium.
    Board().atGame = 4;
    Board().currentMode = M::Daily;
    Board().currentLocal = L::Global;
    // Two boards on: (All-Time, Global), then the next game's (Daily, Local), past the last game.
    NextStep();
    const Step step = NextStep();
    EXPECT_EQ(step, (Step{D::LeaderBoard, GameType::Zoveze, GameDifficulty::Medium, M::Daily, L::Local}));
}

TEST_F(TrophyRankingTest, AFilmStepFallsBackToTheOtherListAndWithNoneMovesOnAtOnce) {
    LogCapture log;
    // Step 3 is stored, so the next one is the film step 4. The lists are emptied before it gets
    // there.
    Open(3);
    Films().has = {false, true};
    EXPECT_EQ(NextStep().kind, D::MerrowAd);
    ASSERT_TRUE(RunUntil([] { return Films().FilmPlaying(); }));
    using enum ParkFilms::List;
    EXPECT_THAT(Films().asked, testing::ElementsAre(Static, Dynamic));
    EXPECT_THAT(log.Text(), testing::HasSubstr("There isn't a Merrow playlist, picking one from the franchisees."));
    EXPECT_TRUE(RunUntil([] { return !Films().FilmPlaying(); }));
    SceneFade& fader = *SceneFade::GetInstance();
    // Looked at as soon as the film has ended, before the fade back has got anywhere.
    EXPECT_GT(fader.CurrentAlpha(), 0.99f) << "covered while the film plays";
    EXPECT_TRUE(RunUntil([&] { return fader.CurrentAlpha() == 0; }, 5)) << "revealed after it";
    EXPECT_EQ(Board().currentDType, 5) << "and the flow goes on";

    // With neither list, the step only covers the screen and uncovers it.
    Films().has = {false, false};
    ASSERT_TRUE(RunUntil([] { return Board().currentDType == 9; }, 120));
    // The index turns to 9 before the film is asked for, so clearing here leaves just the requests
    // of this step.
    Films().asked.clear();
    // The limit is counted in fades, with half a second to spare.
    EXPECT_TRUE(RunUntil([] { return Board().currentDType == 10; }, 3 * Board().videoFadeTime + 0.5f));
    EXPECT_THAT(Films().asked, testing::ElementsAre(Static, Dynamic));
}

TEST_F(TrophyRankingTest, TheChampionIsChangedOnlyOnceTheWalkOffHasTakenItOutOfView) {
    Open(0, [](TrophyRanking& board) { board.DisplayFlow.fill(D::LeaderBoard); });
    ScoreBoardRanking& scores = *Named("Board").Get<ScoreBoardRanking>();
    const Node& champion = *Board().MoveObject;
    for (int change = 0; change < 3; ++change) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(RunUntil([] { return Board().seeCharacter && !Board().changing; }, 30)) << "the figures stand";
        // The board is filled again, and the figures reset and dressed, at the same moment of a change.
        scores.CurrentGame = GameType::Nb;
        // The value just written gives way when the board is filled again, so this wait ends at
        // that moment and the checks below look at the same frame.
        ASSERT_TRUE(RunUntil([&] { return scores.CurrentGame != GameType::Nb; }, 30));
        EXPECT_FALSE(Board().seeCharacter);
        EXPECT_LT(glm::distance(champion.LocalPosition(), Board().offPosition), 1e-3f) << "still walking off";
    }
}

TEST_F(TrophyRankingTest, WithoutAParkLocatorTheBoardStaysClearedAndStill) {
    // Open cannot serve here, as it ends by writing to the Parks node, which this scene leaves
    // out.
    Register<ParkHere, FakeFilms>();
    content.Provide("scenes/Board.yaml", R"(
- {name: Films, FakeFilms: {}}
- {name: ParkBoard, template: scores/TrophyRanking}
)");
    Start();
    Scenes::Load("Board", LoadMode::Additive);
    world.Settle();
    RunSeconds(20);
    EXPECT_EQ(Board().currentDType, 0);
    EXPECT_FALSE(Named("TimeSpan").IsActive());
    EXPECT_FALSE(Named("Local").IsActive() || Named("Global").IsActive() || Named("Versus").IsActive());
    EXPECT_TRUE(Films().asked.empty());
}

}  // namespace
}  // namespace hoplark
