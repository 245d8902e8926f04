/*
 * Follows a game from its reveal to its ending and checks what it asks of the avatar, the court
 * and the crowd. Small fakes implement those three interfaces: the avatar and the spectators note
 * the calls they get, and the court answers with computed cells. A test loads a scene with the
 * fakes, calls Reveal, then ClearGamePush, and reads the notes after a frame. The ranking is
 * written into the record beforehand, because the ending reads it there.
 */
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

/// Stands in for the jump controller: it notes what the game asks of it.
class FakeAvatar : public Component, public MiniGameAvatar {
public:
    std::vector<std::string> calls;
    Vec3 target{0}, turn{0};
    // Starts at -1, which is no score id, so a call to SetEndCheer can be told from none.
    int cheer = -1;
    // Set by the test and reported through ReachedEndPosition, so the test decides when the avatar
    // lands.
    bool landed = false;

    static void Describe(Schema<FakeAvatar>&) {}

    void ReadyForIntro() override { calls.emplace_back("ready"); }
    void StartJumping() override { calls.emplace_back("jump"); }
    void JumpToEnd(Vec3 position, Vec3 eulerDegrees) override {
        calls.emplace_back("end jump");
        target = position;
        turn = eulerDegrees;
    }
    void StandStill() override { calls.emplace_back("still"); }
    bool ReachedEndPosition() const override { return landed; }
    // Not added to `calls`, so the expected sequences leave it out.
    void SetEndCheer(int scoreId) override { cheer = scoreId; }
    Vec3 AvatarCentre() const override { return Owner().Position() + Vec3(0, 1, 0); }
    Ref<Node> AvatarRoot() const override { return Owner(); }
};

/// A court of 5 x 5 cells, 3 apart.
class FakeCourt : public Component, public MiniGameCourt {
public:
    static void Describe(Schema<FakeCourt>&) {}
    int CellCount() const override { return 25; }
    // The remainder gives the column along +x and the whole division the row along -z: cell 12 is
    // column 2, row 2, at (6, 0, -6).
    Vec3 CellPosition(int index) const override { return {index % 5 * 3.f, 0, index / 5 * -3.f}; }
};

class FakeSpectator : public Component, public CheeringSpectator {
public:
    // One entry per call, so a test can tell both who was asked to cheer and how often.
    std::vector<float> cheers;
    static void Describe(Schema<FakeSpectator>&) {}
    void DoCheer(float scorePercent) override { cheers.push_back(scorePercent); }
};

struct GameEnding : MiniGameTest {
    // The fakes must be registered before a scene that names them is loaded.
    GameEnding() { Register<FakeAvatar, FakeCourt, FakeSpectator>(); }

    /// With three stars already written in the record, as the rewards client would rank a great game.
    void LoadWithAvatar(const std::string& more = "") {
        LoadGame(kCountDown, more, "- {name: Avatar, at: [1, 0, 1], FakeAvatar: }\n- {name: Court, FakeCourt: }");
        Game().EndVisuals.HighConfetti = Scenes::Template("effects/Confetti");
        Stats().ranking = GameRanking::ThreeStars;
    }
    static FakeAvatar& Avatar() { return On<FakeAvatar>("Avatar"); }
};

TEST_F(GameEnding, TheAvatarStartsWithPlayAndEndsOnTheCourtsMiddleCellWithConfetti) {
    LoadWithAvatar();
    Reveal();
    EXPECT_THAT(Avatar().calls, ElementsAre("ready", "jump"));
    EXPECT_TRUE(Game().AvatarNode().Is(&Named("Avatar")));

    Game().ClearGamePush();
    RunFrames(1);
    // The order matters here: the jump to the end comes before the call to stand still.
    EXPECT_THAT(Avatar().calls, ElementsAre("ready", "jump", "end jump", "still"));
    EXPECT_THAT(Avatar().target, IsNear(Vec3(6, 0, -6))) << "cell 12 of 25";
    EXPECT_THAT(Game().EndLocation, IsNear(Vec3(6, 0, -6)));
    EXPECT_THAT(Avatar().turn, IsNear(Vec3(0, 315, 0)));
    // Three stars reach the avatar as score id 2.
    EXPECT_EQ(Avatar().cheer, 2);

    // These frames pass with the avatar still in the air, to show that the confetti waits for the
    // landing and not just for time.
    RunFrames(3);
    EXPECT_FALSE(Game().ConfettieSpawned) << "not before the avatar has landed";
    Avatar().landed = true;
    RunFrames(3);
    EXPECT_TRUE(Game().ConfettieSpawned);
    EXPECT_TRUE(Scenes::FindNamed("Confetti"));
}

TEST_F(GameEnding, AGivenEndLocationOrAnInterruptedEndingIsKept) {
    // The second field brings its own line break and indentation, as the text is pasted among the
    // game's fields.
    LoadWithAvatar("EndJumpType: Given\n    EndLocation: [1, 2, 3]");
    Reveal();
    Game().ClearGamePush();
    RunFrames(1);
    EXPECT_THAT(Avatar().target, IsNear(Vec3(1, 2, 3)));

    LoadWithAvatar("interuptEnding: true");
    Reveal();
    Game().ClearGamePush();
    RunFrames(1);
    // An interrupted ending skips the jump but still tells the avatar to stand still.
    EXPECT_THAT(Avatar().calls, ElementsAre("ready", "jump", "still"));
}

TEST_F(GameEnding, TheCrowdCheersWithTheMeterAndAfterTheGameWithTheResult) {
    LoadGame(kCountDown, "CheerMeter: {UseCheerMeter: true, UseCheerNPS: true, CheerNPCs: [Fan0, Fan1, Fan2, Fan3]}",
             "- {repeat: 4, name: Fan$i, FakeSpectator: }");
    Stats().ranking = GameRanking::TwoStars;
    Reveal();
    // Counts the fans asked at least once since the last call to `quiet`, so the notes must be
    // cleared before each new measurement.
    const auto cheered = [] {
        int fans = 0;
        for (int i = 0; i < 4; ++i) fans += !On<FakeSpectator>(fmt::format("Fan{}", i)).cheers.empty();
        return fans;
    };
    const auto quiet = [] {
        for (int i = 0; i < 4; ++i) On<FakeSpectator>(fmt::format("Fan{}", i)).cheers.clear();
    };

    Game().CheerMeter.containerSize = 4999;
    Game().AddScore(1);
    RunFrames(1);
    EXPECT_EQ(cheered(), 2) << "half the meter, half the crowd";
    quiet();
    RunFrames(1);
    EXPECT_EQ(cheered(), 0) << "only while the score rises";

    Game().ClearGamePush();
    RunFrames(1);
    // Drops what the first frame of the ending noted, so that the checks below cover exactly one
    // frame.
    quiet();
    RunFrames(1);
    EXPECT_EQ(cheered(), 2) << "two stars: 50 %, every frame";
    // Two fans with two cheers in total: each of them was asked once in that frame.
    EXPECT_EQ(On<FakeSpectator>("Fan0").cheers.size() + On<FakeSpectator>("Fan1").cheers.size() +
                  On<FakeSpectator>("Fan2").cheers.size() + On<FakeSpectator>("Fan3").cheers.size(),
              2u);
}

}  // namespace
}  // namespace hoplark
