/*
 * Runs the lobby's score board in a small scene and reads what a player would see from its labels
 * and its sign. LobbyRanking chooses the game and difficulty and turns through them, while
 * ScoreBoardRanking fills the texts for the choice it is given. Open builds the scene, with the
 * rotation on or off, and the tests then run frames or seconds and look again. Since the checks
 * depend on elapsed time, the order and length of these runs matter.
 */
#include "core/CoreTypes.h"
#include "engine/ui/text/Label.h"
#include "progression/ProgressionTest.h"
#include "progression/scores/LobbyRanking.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

// The tests find nodes by these names, and the ./ references tie the components to their children,
// so a renamed node must change in both places. The camera stands in front of the board, which the
// rotation depends on.
constexpr const char* kBoards = R"(
- {name: Fader, template: scene/Fader}
- {name: Camera, at: [0, 0, -6], Camera: {}}
- name: Ranking
  LobbyRanking: {letters: [./Letter], scoreBoard: ./Board, textOverlay: ./Curtain}
  children:
    - {name: Letter, MeshRenderer: {Model: {box: [1, 1, 1]}}}
    - {name: Curtain, WorldText: {}}
    - name: Board
      ScoreBoardRanking: {noConnectionObject: ./Sign, GameName: [./Title], Names: [./Names], Scores: [./Scores]}
      children:
        - {name: Sign}
        - {name: Scores, WorldText: {}}
        - {name: Title, WorldText: {}}
        - {name: Names, WorldText: {}}
)";

class ScoreBoardTest : public ProgressionTest {
protected:
    // The scene's text has to be provided before Load can find it, and it is loaded beside the
    // scene that Start brought up. Without rotation, LobbyRanking is disabled so that it cannot
    // replace what a test pushes to the board.
    void Open(bool rotating) {
        content.Provide("scenes/Boards.yaml", kBoards);
        Start();
        Scenes::Load("Boards", LoadMode::Additive);
        world.Settle();
        if (!rotating) Named("Ranking").Get<LobbyRanking>()->SetEnabled(false);
        RunFrames(2);
    }
    static ScoreBoardRanking& Board() { return *Named("Board").Get<ScoreBoardRanking>(); }
    static LobbyRanking& Lobby() { return *Named("Ranking").Get<LobbyRanking>(); }
    static std::pair<GameType, GameDifficulty> Shown() { return {Board().CurrentGame, Board().CurrentDifficulty}; }
};

TEST_F(ScoreBoardTest, ALateListShowsTheNoConnectionSignUntilItComes) {
    Open(false);
    HighScoreList& list =
        List(GameType::RezureReze, GameDifficulty::Hard, ScoreboardMode::Daily, ScoreboardLocal::Global);
    // The list is a reference, so this marks the client's own list as out of date while its rows
    // stay in place.
    list.valid = false;
    Board().PushPlayerStats(GameType::RezureReze, GameDifficulty::Hard, ScoreboardMode::Daily, ScoreboardLocal::Global,
                            false);
    RunFrames(2);
    // The lobby's board shows the rows it has, and after a second the sign.
    EXPECT_EQ(Named("Title").Get<Label>()->Text, "Rezure Reze Ranking: Ace");
    EXPECT_THAT(Named("Names").Get<Label>()->Text, testing::StartsWith("Hoplark\n"));
    EXPECT_FALSE(Board().IsDone());
    EXPECT_FALSE(Named("Sign").IsActive());
    // Just over the second for which the board waits before it shows the sign.
    RunSeconds(1.1f);
    EXPECT_TRUE(Named("Sign").IsActive());

    list.valid = true;
    RunFrames(2);
    EXPECT_TRUE(Board().IsDone());
    EXPECT_FALSE(Named("Sign").IsActive());

    // After a game, a pending refresh shows dashes instead, and the jingle comes with them, once.
    Board().PlaySounds = true;
    list.valid = false;
    Board().PushPlayerStats(GameType::RezureReze, GameDifficulty::Hard, ScoreboardMode::Daily, ScoreboardLocal::Global,
                            true);
    // Longer than the second after which the lobby's board showed its sign, so the missing sign
    // below means something.
    RunSeconds(1.5f);
    EXPECT_EQ(Named("Names").Get<Label>()->Text, " - ");
    EXPECT_FALSE(Named("Sign").IsActive());
    EXPECT_FALSE(Board().PlaySounds);
    list.valid = true;
    RunFrames(2);
    EXPECT_THAT(Named("Names").Get<Label>()->Text, testing::StartsWith("Hoplark\n"));
}

TEST_F(ScoreBoardTest, OnlyZovezesBoardAlternatesScoresAndPlayTimes) {
    Open(false);
    const auto scores = [] { return Named("Scores").Get<Label>()->Text; };
    Board().PushPlayerStats(GameType::Zoveze, GameDifficulty::Easy, false);
    RunFrames(2);
    const std::string first = scores();
    // A colon appears only in play times, so it tells the two kinds of column apart.
    EXPECT_THAT(first, testing::Not(testing::HasSubstr(":")));
    // Scores for two periods, play times for one, then scores again.
    RunSeconds(Board().switchTimeSeconds * 1.5f);
    EXPECT_EQ(scores(), first);
    RunSeconds(Board().switchTimeSeconds);
    EXPECT_THAT(scores(), testing::StartsWith("--:--\n"));
    RunSeconds(Board().switchTimeSeconds);
    EXPECT_EQ(scores(), first);

    Board().PushPlayerStats(GameType::BasketBall, GameDifficulty::Easy, false);
    RunFrames(2);
    // Four looks, one period apart, cover a whole cycle of Zoveze's board, so play times would
    // show up here.
    for (int period = 0; period < 4; ++period) {
        EXPECT_THAT(scores(), testing::Not(testing::HasSubstr(":")));
        RunSeconds(Board().switchTimeSeconds);
    }
}

TEST_F(ScoreBoardTest, TheLobbyBoardTurnsThroughTheGamesUntilThePlayerChooses) {
    Open(true);
    using G = GameType;
    using D = GameDifficulty;
    // The five games come in turn on one difficulty before the next difficulty begins, a cycle of
    // fifteen steps. ZoviDuve is not among them.
    const std::pair<G, D> order[] = {
        {G::Zoveze, D::Easy},        {G::BasketBall, D::Easy},  {G::RezureReze, D::Easy},   {G::DudezevAvez, D::Easy},
        {G::DezodEdod, D::Easy},     {G::Zoveze, D::Medium},    {G::BasketBall, D::Medium}, {G::RezureReze, D::Medium},
        {G::DudezevAvez, D::Medium}, {G::DezodEdod, D::Medium}, {G::Zoveze, D::Hard},
    };
    // Half a period in, so that each look falls between two changes.
    RunSeconds(LobbyRanking::kSwitchSeconds / 2);
    for (const auto& shown : order) {
        EXPECT_EQ(Shown(), shown) << "at " << Time::Now() << " s";
        RunSeconds(LobbyRanking::kSwitchSeconds);
    }
    // After Hard comes Easy again, four games later.
    RunSeconds(4 * LobbyRanking::kSwitchSeconds);
    EXPECT_EQ(Shown(), std::pair(G::Zoveze, D::Easy));

    Lobby().StartShop();
    RunSeconds(2 * LobbyRanking::kSwitchSeconds);
    EXPECT_EQ(Shown(), std::pair(G::Zoveze, D::Easy)) << "the player at the board stops the rotation";
    // A choice is ignored while a change runs, and a change waits for the backend's answer, which comes on its own
    // thread.
    ASSERT_TRUE(RunUntil([] { return !Lobby().changing; }));
    Lobby().ShowGameRanking("Foam pit");
    ASSERT_TRUE(RunUntil([] { return !Lobby().changing; }));
    Lobby().SetDifficulty("Medium");
    ASSERT_TRUE(RunUntil([] { return !Lobby().changing; }));
    Lobby().ChangeTimeMode(ScoreboardMode::Daily);
    ASSERT_TRUE(RunUntil([] { return !Lobby().changing; }));
    EXPECT_EQ(Shown(), std::pair(G::ZoviDuve, D::Medium));
    EXPECT_EQ(Lobby().Subtitle(), "Daily Global");
    // A new player has no home park, so no park's board.
    Lobby().ChangeOrientation(ScoreboardLocal::Local);
    ASSERT_TRUE(RunUntil([] { return !Lobby().changing; }));
    EXPECT_EQ(Lobby().currentLocal, ScoreboardLocal::Global);

    Lobby().StopShop();
    RunSeconds(LobbyRanking::kSwitchSeconds - 1);
    EXPECT_EQ(Shown(), std::pair(G::ZoviDuve, D::Medium)) << "the first step comes a whole period later";
    // Passes the end of the period by two seconds, which leaves time for the change to finish.
    // From ZoviDuve, outside the rotation, the next step is Zoveze on the next difficulty, so
    // Medium becomes Hard.
    RunSeconds(3);
    EXPECT_EQ(Shown(), std::pair(G::Zoveze, D::Hard));
}

TEST_F(ScoreBoardTest, ABoardOutOfViewOnlyReplaysItsCurtain) {
    Open(true);
    // The first change has to be over before the camera moves, so that the board already shows
    // Zoveze on Easy.
    ASSERT_TRUE(RunUntil([] { return Lobby().HasSyncedOnce() && !Lobby().changing; }));
    Named("Camera").SetLocalPosition({0, 0, 6});  // behind the board, looking away
    // Six steps in view would lead to BasketBall on Medium, so the unchanged board is not a cycle
    // come round.
    RunSeconds(6 * LobbyRanking::kSwitchSeconds);
    EXPECT_EQ(Shown(), std::pair(GameType::Zoveze, GameDifficulty::Easy));
    EXPECT_FALSE(Lobby().changing);
}

}  // namespace
}  // namespace hoplark
