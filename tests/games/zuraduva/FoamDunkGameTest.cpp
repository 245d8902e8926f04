#include "avatar/AvatarTypes.h"
#include "avatar/ragdoll/RagdollFollow.h"
#include "core/CoreTest.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleEffect.h"
#include "games/GamesTypes.h"
#include "games/zuraduva/FoamDunkGame.h"
#include "minigame/MiniGameTypes.h"

namespace hoplark {
namespace {

/// The toy seen from straight above: a handle to grab at the origin, a level sheet to drag it over at its height, the
/// foam line at x 4 and the end at x 6. Each hop takes half a second.
class FoamDunk : public CoreTest {
protected:
    FoamDunk() {
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterMiniGameTypes(TypeRegistry::Current());
        RegisterGamesTypes(TypeRegistry::Current());
    }

    void SetUp() override {
        Load(R"(
- {name: Camera, tag: MainCamera, at: [2, 14, 0], turn: [90, 0, 0], Camera: {}}
- {name: Sheet, layer: DragSurface, BoxCollider: {Size: [80, 0.02, 80], IsTrigger: true}}
- {name: Blocks, ParticleEffect: {PlayOnEnable: false, Loop: true}}
- name: Toy
  FoamDunkGame: {heightSpeed: 6.2832, height: 1, lowPoint: 0, minZ: -2, maxZ: 2, foamline: 4, endLine: 6, blocks: /Blocks}
  children:
    - name: Handle
      layer: Grabbable
      SphereCollider: {Radius: 0.5, IsTrigger: true}
      RagdollFollow: {}
      children: [{name: Follow, at: [0, 8, -3]}])");
        RunFrames(2);
    }

    static FoamDunkGame& Toy() { return On<FoamDunkGame>("Toy"); }
    static Node& Handle() { return Named("Handle"); }
    static Vec2 OnScreen(Vec3 world) { return Vec2(Camera::Main()->WorldToScreen(world)); }

    void Finger(InputEvent::Kind kind, int finger, Vec3 at) {
        world.Service<InputSystem>().Post({.kind = kind, .position = OnScreen(at), .finger = finger});
    }
    /// Grabs the handle where it is and drags it by `step` a frame for so many frames; lets go unless told to hold.
    void Fling(Vec3 step, int frames = 4, bool letGo = true) {
        Grab();
        DragBy(step, frames);
        if (letGo) LetGo();
    }
    void Grab() {
        finger = Handle().Position();
        Finger(InputEvent::Kind::FingerDown, 1, finger);
        RunFrames();
    }
    void DragBy(Vec3 step, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            finger += step;
            Finger(InputEvent::Kind::FingerMove, 1, finger);
            RunFrames();
        }
    }
    void LetGo() {
        Finger(InputEvent::Kind::FingerUp, 1, finger);
        RunFrames();
    }
    /// Frames until the toy is ready for another go.
    bool BackAndReady() {
        return RunUntil([] { return !Toy().flying && !Toy().dunked && Toy().fingerId == -1; }, 10);
    }

    Vec3 finger{0};  ///< where the finger that holds the handle is, in the world
};

TEST_F(FoamDunk, AFlingIsHeldBetweenAGentleAndAFastSpeed) {
    struct Case {
        Vec3 step;  ///< a frame
        float speed;
    };
    const Case cases[] = {{{0.5f, 0, 0}, 10}, {{0.1f, 0, 0.05f}, Length(Vec3(6, 0, 3))}, {{0.01f, 0, 0}, 2}};
    for (const Case& test : cases) {
        SetUp();
        Fling(test.step);
        ASSERT_TRUE(Toy().flying);
        EXPECT_NEAR(Length(Toy().velocity), test.speed, 0.05f) << test.step.x;
        EXPECT_NEAR(Toy().velocity.z / Toy().velocity.x, test.step.z / test.step.x, 1e-3f) << "along the fling";
    }
}

TEST_F(FoamDunk, HopsAlongTheFlingIntoTheFoamAndComesBack) {
    Fling({0.05f, 0, 0});
    float highest = 0, lowest = 0;
    while (Toy().flying) {
        RunFrames();
        highest = std::max(highest, Handle().Position().y);
        lowest = std::min(lowest, Handle().Position().y);
        ASSERT_LT(Handle().Position().x, 6.01f);
    }
    EXPECT_NEAR(highest, 1, 0.02f) << "hops of the arc's height";
    EXPECT_LT(lowest, -0.5f) << "the dive past the foam line";
    EXPECT_GT(Handle().Position().x, 4);
    EXPECT_TRUE(Toy().dunked);
    EXPECT_TRUE(On<ParticleEffect>("Blocks").IsPlaying());

    const Vec3 camera = Named("Camera").Position();
    EXPECT_GT(camera.x, 2.5f) << "the camera followed the flight";
    ASSERT_TRUE(BackAndReady());
    EXPECT_THAT(Handle().Position(), IsNear(Vec3(0), 1e-3f)) << "put back";
    EXPECT_THAT(Named("Camera").Position(), IsNear(Vec3(2, 14, 0), 1e-3f));
    EXPECT_FALSE(On<ParticleEffect>("Blocks").IsPlaying());
    Fling({0.2f, 0, 0});
    EXPECT_TRUE(Toy().flying) << "and it can be flung again";
}

TEST_F(FoamDunk, ASideLimitTurnsBackOnlyTheSidewaysMotion) {
    Fling({0.05f, 0, 0.15f});
    const Vec3 flung = Toy().velocity;
    ASSERT_GT(flung.z, 0);
    ASSERT_TRUE(RunUntil([] { return Toy().velocity.z < 0; }, 2));
    EXPECT_NEAR(Toy().velocity.z, -flung.z, 1e-4f);
    EXPECT_NEAR(Toy().velocity.x, flung.x, 1e-4f);
    EXPECT_LT(Handle().Position().z, 2.2f);
    ASSERT_TRUE(RunUntil([] { return Toy().velocity.z > 0; }, 5)) << "and off the other limit";
    EXPECT_GT(Handle().Position().z, -2.2f);
}

TEST_F(FoamDunk, ASecondFingerIsIgnoredWhileTheFirstHolds) {
    Fling({0.1f, 0, 0}, 3, false);
    ASSERT_EQ(Toy().fingerId, 0);
    const Vec3 held = Handle().Position();
    Finger(InputEvent::Kind::FingerDown, 2, held);
    RunFrames();
    Finger(InputEvent::Kind::FingerMove, 2, held + Vec3(0, 0, 1.5f));
    RunFrames();
    Finger(InputEvent::Kind::FingerUp, 2, held + Vec3(0, 0, 1.5f));
    RunFrames(2);
    EXPECT_EQ(Toy().fingerId, 0);
    EXPECT_FALSE(Toy().flying);
    EXPECT_THAT(Handle().Position(), IsNear(held, 1e-3f));
}

// Before the foam a figure let go without a push towards the pit would hop in place, or away, for ever, and no
// finger could take it again: it goes back to its place instead. Over the foam it dives wherever it is headed, unless
// it is flung back out before it gets that low.
TEST_F(FoamDunk, ALetGoWithoutAPushTowardsThePitDunksOnlyOverTheFoam) {
    struct Case {
        const char* what;
        float over;  ///< x that the figure is carried to first
        Vec3 step;   ///< the last frame's move before the finger lifts
        bool dunks;
    };
    const Case cases[] = {
        {"at rest", 0, {0, 0, 0}, false},
        {"backwards", 0, {-0.1f, 0, 0}, false},
        {"sideways", 0, {0.001f, 0, 0.2f}, false},
        {"at rest over the foam", 5, {0, 0, 0}, true},
        {"sideways over the foam", 5, {0, 0, 0.2f}, true},
        {"gently backwards over the foam", 5.8f, {-0.01f, 0, 0}, true},
        {"back out of the foam", 4.5f, {-0.2f, 0, 0}, false},
    };
    for (const Case& test : cases) {
        SetUp();
        Grab();
        DragBy({test.over / 10, 0, 0}, 10);
        DragBy(test.step, 1);
        LetGo();
        ASSERT_TRUE(RunUntil([] { return !Toy().flying; }, 5)) << test.what << ": hops for good";
        EXPECT_EQ(On<ParticleEffect>("Blocks").IsPlaying(), test.dunks) << test.what;
        if (test.dunks) {
            EXPECT_GT(Handle().Position().x, 4) << test.what;
        }
        ASSERT_TRUE(BackAndReady()) << test.what;
        EXPECT_THAT(Handle().Position(), IsNear(Vec3(0), 1e-3f)) << test.what;
        Fling({0.2f, 0, 0});
        EXPECT_TRUE(Toy().flying) << test.what << ": ready for another go";
    }
}

TEST_F(FoamDunk, ALetGoAboveTheArcStartsFromItsTop) {
    Fling({0.1f, 0, 0}, 3, false);
    // Held half a unit below the sheet, where the finger took the ball's top: five arcs' heights above the middle.
    Toy().lowPoint = -3;
    Toy().height = 0.5f;
    Finger(InputEvent::Kind::FingerUp, 1, Handle().Position());
    RunFrames(2);
    ASSERT_TRUE(Toy().flying);
    EXPECT_TRUE(std::isfinite(Toy().tick));
    EXPECT_NEAR(Handle().Position().y, -2.5f, 0.02f);
}

}  // namespace
}  // namespace hoplark
