/*
 * Loads a one-object scene with a Session and checks how its short instruction list becomes a full
 * sequence of jumps, how a pupil's walk through the list ends, and what the preview draws. The
 * same expansion stands behind the first and last tests: the jumps compared there as text are the
 * ones the preview then draws as curves and balls.
 */
#include "core/drawing/Gizmos.h"
#include "minigame/court/EnergyExtensions.h"
#include "minigame/court/Session.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

struct CoachingSession : MiniGameTest {
    Session& Load(const std::string& instructions) {
        // The base class must be named, since this Load hides its own. A cell of 2 with a margin
        // of 0.5 puts cell middles 2.5 apart, the step behind the positions expected below.
        MiniGameTest::Load("- {name: Lesson, Session: {CellSize: [2, 2], CellPadMargin: [0.5, 0.5, 0], Instructions: " +
                           instructions + "}}");
        return On<Session>("Lesson");
    }
    static std::vector<std::string> Steps(const Session& session) {
        std::vector<std::string> steps;
        for (const Instruction& step : session.ExtendedInstructions()) steps.push_back(step.ToString());
        return steps;
    }
};

TEST_F(CoachingSession, EasesIntoEachJumpAndEveryTurnEnds) {
    using testing::ElementsAre;
    const Session& straight = Load("[{Direction: Up, Energy: 3}, {Direction: Right, Energy: 3}]");
    // The first jump of energy 3 is led up to by jumps in place at 1, 2 and 3, already facing its
    // way. The second has the same energy, so it needs just the turn in place. Steps are read
    // before the next Load replaces the scene.
    EXPECT_THAT(Steps(straight), ElementsAre("InPlaceUp, Energy = 1", "InPlaceUp, Energy = 2", "InPlaceUp, Energy = 3",
                                             "Up, Energy = 3", "InPlaceRight, Energy = 3", "Right, Energy = 3"));
    const Session& diagonal = Load("[{Direction: Up, Energy: 1}, {Direction: DownRight, Energy: 1}]");
    EXPECT_THAT(Steps(diagonal), ElementsAre("InPlaceUp, Energy = 1", "Up, Energy = 1", "InPlaceRight, Energy = 1",
                                             "InPlace, Energy = 1", "DownRight, Energy = 1"));
}

TEST_F(CoachingSession, WalksItsInstructionsAndSaysWhenTheLastIsPassed) {
    Session& session = Load("[{Direction: Up}, {Direction: Left}]");
    int reached = 0;
    session.OnLastInstructionReached = [&](Session&) { ++reached; };
    session.StartExecutingByPupil();
    EXPECT_EQ(session.State(), Session::SessionState::ExecutingByPupil);
    ASSERT_NE(session.CurrentInstruction(), nullptr);
    EXPECT_EQ(session.CurrentInstruction()->Direction, Direction::Up);
    // Two instructions leave room for one advance. The second returns false and leaves no current
    // instruction, and by then the callback has run twice, so a handler has to cope with a repeat.
    EXPECT_TRUE(session.AdvanceToNextInstruction());
    EXPECT_FALSE(session.AdvanceToNextInstruction());
    EXPECT_EQ(reached, 2) << "by the index and by the advance";
    EXPECT_EQ(session.CurrentInstruction(), nullptr);
    EXPECT_THROW(session.SetState(Session::SessionState::Retrying), std::out_of_range);
    EXPECT_THAT(session.GetCellMid(2, 1), IsNear(Vec3(5, 0, -2.5f)));
    EXPECT_THAT(Session::GetJumpCurveSample(Vec3(0), Vec3(2, 0, 0), 2, 0.5f), IsNear(Vec3(1, 4, 0)));
    session.Prefill(0);
    EXPECT_TRUE(session.Instructions.empty());
}

TEST_F(CoachingSession, ItsPreviewDrawsEachJumpInItsEnergysColourFromCellToCellWhereTheSessionStands) {
    Session& session = Load("[{Direction: Up, Energy: 3}, {Direction: Right, Energy: 3}]");
    session.Owner().SetPosition({10, 0, 0});
    float top = 0;
    std::vector<Color> inks;
    std::vector<std::pair<Vec3, Color>> balls;
    Gizmos::Current().LineDrawn.Connect(session, [&](Vec3 from, Vec3 to, Color ink) {
        top = std::max({top, from.y, to.y});
        if (std::ranges::find(inks, ink) == inks.end()) inks.push_back(ink);
    });
    Gizmos::Current().SphereDrawn.Connect(session, [&](Vec3 at, float, Color ink) { balls.emplace_back(at, ink); });
    session.DrawGizmos();
    EXPECT_NEAR(top, 6 + Session::DEFAULT_GIZMO_JUMPCURVE_NODERADIUS / 2, 1e-3f)
        << "a jump of energy 3 tops out at three unit heights, with the cube of its top sample over it";
    EXPECT_EQ(inks, (std::vector<Color>{EnergyExtensions::EnergyColor(1), EnergyExtensions::EnergyColor(2),
                                        EnergyExtensions::EnergyColor(3)}));
    // A ball marks the start of each of the six expanded jumps. The three in place and the jump up
    // all start on the first cell, which makes balls[4] the first one after a move.
    ASSERT_EQ(balls.size(), 7u) << "the six cells left, and the one it ends on";
    EXPECT_THAT(balls.front().first, IsNear(Vec3(10, 0, 0)));
    EXPECT_EQ(balls.front().second, Color(0, 0, 0, 1));
    EXPECT_THAT(balls[4].first, IsNear(Vec3(10, 0, 2.5f))) << "one cell up, which is +z";
    EXPECT_THAT(balls.back().first, IsNear(Vec3(12.5f, 0, 2.5f)));
    EXPECT_EQ(balls.back().second, Color::White());
}

}  // namespace
}  // namespace hoplark
