/*
 * Follows the game's camera through intro, play and outro, and checks its direct moves and snaps.
 * LoadWithRig builds a game whose intro, gameplay and outro poses are nodes in the scene, and
 * SceneFadeIsDone sets the intro going. Once the intro move ends, play begins and the rig tracks
 * the gameplay pose until the outro takes over. Moves are counted in frames, 60 to the second.
 */
#include "engine/render/Camera.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

using State = MiniGame::eGameStates;

/// A game with its camera rig and the three poses of the intro and the outro.
struct CameraMoves : MiniGameTest {
    // The extra text lands inside the Rig node's braces, after MiniGameCamera, so it has to begin
    // with a comma.
    void LoadWithRig(const std::string& rig = "") {
        LoadGame(kCountDown, "CameraIntro: Intro\n    GamePlayCamera: Play\n    CameraOutro: Outro", R"(
- {name: Rig, Camera: {}, MiniGameCamera: {GamePlayCamera: Play})" + rig + R"(}
- {name: Intro, at: [0, 10, -20]}
- {name: Play, at: [0, 8, -12], turn: [30, 0, 0]}
- {name: Outro, at: [6, 3, -6], turn: [10, -45, 0]}
- {name: Snap, at: [1, 2, 3]}
)");
    }

    static MiniGameCamera& Rig() { return On<MiniGameCamera>("Rig"); }
    static Vec3 RigAt() { return Named("Rig").Position(); }
};

TEST_F(CameraMoves, TheIntroSweepsFromTheIntroPoseAndPlayBeginsWhereItEnds) {
    LoadWithRig();
    Game().SceneFadeIsDone();
    RunFrames(1);
    EXPECT_EQ(Game().GameState, State::IntroUpdate);
    EXPECT_TRUE(Rig().Busy);
    // One frame is 1/180 of a three-second move, and the sweep is linear: y has dropped by 2/180
    // and z has gained 8/180.
    EXPECT_THAT(RigAt(), IsNear(Lerp(Vec3(0, 10, -20), Vec3(0, 8, -12), 1.f / 180)));

    RunFrames(178);
    EXPECT_EQ(Game().GameState, State::IntroUpdate);
    RunFrames(1);
    EXPECT_THAT(RigAt(), IsNear(Vec3(0, 8, -12))) << "three seconds are 180 frames";
    EXPECT_THAT(RigAt(), IsNear(Vec3(0, 8, -12)));
    // The pose is reached on frame 180, but the game needs a few more frames to notice and switch
    // to Play.
    RunFrames(3);
    EXPECT_EQ(Game().GameState, State::Play);
    EXPECT_FALSE(Rig().Busy);
    EXPECT_THAT(RigAt(), IsNear(Vec3(0, 8, -12)));
    EXPECT_TRUE(Rig().UseGamePlayCamera);

    // From then on the rig follows the gameplay pose wherever the game moves it.
    Named("Play").SetPosition({2, 8, -12});
    RunFrames(1);
    EXPECT_THAT(RigAt(), IsNear(Vec3(2, 8, -12)));

    Game().ClearGamePush();
    RunSeconds(3.1f);
    EXPECT_THAT(RigAt(), IsNear(Vec3(6, 3, -6)));
    // The pose's turn of -45 degrees reads back as 315.
    EXPECT_THAT(Named("Rig").Euler(), IsNear(Vec3(10, 315, 0), 0.01f));
}

TEST_F(CameraMoves, APauseHoldsAMove) {
    LoadWithRig();
    Game().SceneFadeIsDone();
    RunFrames(60);
    const Vec3 held = RigAt();
    Game().SetPaused(true);
    RunFrames(60);
    EXPECT_THAT(RigAt(), IsNear(held));
    EXPECT_TRUE(Rig().Busy);
    Game().SetPaused(false);
    // 60 frames before the pause and 120 after it make up the full 180. Busy still holds at that
    // point and drops within the next two frames.
    RunFrames(120);
    EXPECT_TRUE(Rig().Busy) << "a third of the way still to go";
    RunFrames(2);
    EXPECT_FALSE(Rig().Busy);
}

TEST_F(CameraMoves, WithoutAWorkingCameraAMoveJumpsToItsEnd) {
    LoadWithRig();
    On<Camera>("Rig").SetEnabled(false);
    // Asks for three seconds, but with the camera disabled the rig is at the end pose when the
    // call returns, with no frame run.
    Rig().MoveToPose(Named("Outro"), 3, true, false, false);
    EXPECT_FALSE(Rig().Busy);
    EXPECT_THAT(RigAt(), IsNear(Vec3(6, 3, -6)));
    EXPECT_THAT(log.Text(), testing::HasSubstr("Cant find the camera"));
}

TEST_F(CameraMoves, TheFirstSnapPoseHoldsUntilTheGameplayPoseIsBack) {
    LoadWithRig();
    Rig().SnapToObject(Named("Snap"));
    // The second snap is ignored while the first holds, so the rig stays at Snap until
    // ActivateGamePlayCamera releases it.
    Rig().SnapToObject(Named("Outro"));
    RunFrames(1);
    EXPECT_THAT(RigAt(), IsNear(Vec3(1, 2, 3)));
    Rig().ActivateGamePlayCamera(false);
    RunFrames(1);
    EXPECT_THAT(RigAt(), IsNear(Vec3(0, 8, -12)));
}

}  // namespace
}  // namespace hoplark
