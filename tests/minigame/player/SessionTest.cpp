#include "minigame/court/Session.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

struct CoachingSession : MiniGameTest {
    Session& Load(const std::string& instructions) {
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

}  // namespace
}  // namespace hoplark
