/*
 * Lays kinematic or dynamic balls on a small flat bed built from scene text, and checks how far
 * the drawn mesh sinks and how it comes back. Build loads the bed with its pressers and lets two
 * frames pass. The tests then move, switch off or steer a ball, run more frames and read SagAt,
 * which compares the drawn mesh with the bed's stored rest vertices. Exact frame counts matter,
 * since the spring-back is checked frame by frame. The last test stands apart and checks the
 * energy colours without a world.
 */
#include "core/CoreTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleEffect.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/court/EnergyExtensions.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/court/TrampolineBouncerBehaviour.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

// A bed of 2 x 2 in a 2 x 2 grid, so that its vertices lie 1 apart and the middle one is vertex 4. The bed is turned
// flat, so a push along its z is a push down. `Pressers` lie on it from the start.
struct Bed : WorldTest {
    static constexpr size_t kMiddle = 4;
    // Depth in metres that one contact gives the vertex right under it. No field in Build's text
    // sets it, so a change of the component's default shows up here.
    static constexpr float kDeformation = 0.13f;

    Bed() {
        RegisterCoreTypes(TypeRegistry::Current());
        RegisterMiniGameTypes(TypeRegistry::Current());
    }

    // The bed's fields are pasted straight after the grid, inside the same braces, so `bedFields`
    // must start with a comma. `pressers` are whole scene entries of their own. The grid is a
    // parameter because it replaces the default text instead of adding the same keys twice.
    void Build(const std::string& bedFields = "", const std::string& pressers = "",
               const std::string& grid = "SubDivU: 2, SubDivV: 2") {
        // The quarter turn about x points the bed's local z downwards. The trigger box spans local
        // z from -0.9 to 0.1, so in the world it reaches 0.9 above the sheet and 0.1 below it, and
        // catches what lies on top.
        Load(R"(
- name: Bed
  turn: [90, 0, 0]
  MeshRenderer: {Model: {sheet: [2, 2]}}
  BoxCollider: {IsTrigger: true, Size: [2, 2, 1], Centre: [0, 0, -0.4]}
  ReactionTrampoline: {MaxRadius: 1, )" +
             grid + bedFields + "}\n" + pressers);
        // Callers read contacts and mesh straight after Build, so both must be up to date within
        // these frames.
        RunFrames(2);
    }

    // Kinematic, so that the presser stays where it is put instead of falling or being pushed
    // away. The doubled braces are fmt's escape for single ones.
    static std::string Presser(const std::string& name, Vec3 at, bool trigger = false) {
        return fmt::format(
            "- {{name: {}, at: [{}, {}, {}], SphereCollider: {{Radius: 0.2, IsTrigger: {}}}, RigidBody: "
            "{{IsKinematic: true}}}}\n",
            name, at.x, at.y, at.z, trigger);
    }

    static ReactionTrampoline& Trampoline() { return On<ReactionTrampoline>("Bed"); }
    static const Mesh& Drawn() { return *On<MeshRenderer>("Bed").Model; }
    /// How far below its rest the drawn bed is at a vertex, in metres.
    static float SagAt(size_t vertex) { return Drawn().Positions[vertex].z - Trampoline().RestVertices()[vertex].z; }
};

TEST_F(Bed, SubdividesAFlatQuadIntoAGridThatFacesUp) {
    Build("", "", "SubDivU: 4, SubDivV: 3");
    const Mesh& mesh = Drawn();
    ASSERT_EQ(mesh.Positions.size(), 5u * 4u);
    EXPECT_EQ(mesh.TriangleCount(), 4u * 3u * 2u);
    EXPECT_THAT(mesh.Positions.front(), IsNear(Vec3(-1, -1, 0)));
    EXPECT_THAT(mesh.Positions.back(), IsNear(Vec3(1, 1, 0)));
    // The sheet is 2 long each way, so the last corner has (2, 2) where shares would give (1, 1).
    EXPECT_THAT(mesh.Uvs.back(), IsNear(Vec2(2, 2)));  // in lengths, not shares
    // The sheet's normals point along local -z, which the bed's turn brings to world up.
    EXPECT_THAT(Named("Bed").DirectionToWorld(mesh.Normals[7]), IsNear(Vec3(0, 1, 0)));
    EXPECT_EQ(Trampoline().RestVertices(), mesh.Positions);
}

// A box has 12 triangles, two for each of its six faces. The count staying at 12 shows that the
// model was not subdivided.
TEST_F(Bed, TakesAnyOtherModelAsBuiltAlready) {
    Load(R"(
- name: Bed
  MeshRenderer: {Model: {box: 1}}
  ReactionTrampoline: {}
)");
    RunFrames(1);
    EXPECT_THAT(log.Text(), testing::HasSubstr("The Trampoline appears to be built already"));
    EXPECT_EQ(Drawn().Positions.size(), Trampoline().RestVertices().size());
    EXPECT_EQ(Drawn().TriangleCount(), 12u);
}

TEST_F(Bed, SagsUnderWhatLiesOnItAndReachesOnlyAsFarAsItsRadius) {
    Build("", Presser("Ball", {0, 0, 0}));
    ASSERT_EQ(Trampoline().Contacts().size(), 1u);
    EXPECT_NEAR(SagAt(kMiddle), kDeformation, 1e-4f);
    // The push fades to nothing at MaxRadius, which is 1 here. Vertex 1 lies exactly 1 from the
    // ball, and corner vertex 0 lies about 1.41 away.
    EXPECT_NEAR(SagAt(1), 0, 1e-6f);  // exactly one radius away
    EXPECT_NEAR(SagAt(0), 0, 1e-6f) << "beyond the radius";
    EXPECT_LT(Named("Bed").PointToWorld(Drawn().Positions[kMiddle]).y, -0.1f) << "a sag goes down";
    EXPECT_FALSE(Trampoline().IsAtRest);
}

// Both balls share one spot, so the middle sinks 0.26: the pushes are summed, neither averaged nor
// capped at the deepest one.
TEST_F(Bed, AddsUpThePushesOfSeveralContacts) {
    Build("", Presser("Ball", {0, 0, 0}) + Presser("Other", {0, 0, 0}));
    EXPECT_NEAR(SagAt(kMiddle), 2 * kDeformation, 1e-4f);
}

TEST_F(Bed, LetsTriggersThroughOnlyWhenToldTo) {
    for (const bool ignore : {false, true}) {
        Build(fmt::format(", IgnoreTrigger: {}", ignore), Presser("Pickup", {0, 0, 0}, true));
        // The limit of 0.1 lies between no sag and the full 0.13, so it tells a press from none.
        EXPECT_EQ(SagAt(kMiddle) > 0.1f, !ignore) << "ignoring triggers: " << ignore;
    }
    Build(", IgnoreTrigger: true", Presser("Ball", {0, 0, 0}));
    EXPECT_NEAR(SagAt(kMiddle), kDeformation, 1e-4f) << "a solid shape presses all the same";
}

// Without a wobble the bed eases home by a share of what is left each frame, and stops short of the last small step.
TEST_F(Bed, SpringsBackWhenLeftAndStopsWithinAHundredthOfRest) {
    Build("", Presser("Ball", {0, 0, 0}));
    // Moved well out of the trigger box, so the contact ends while the ball itself stays active.
    Named("Ball").SetPosition({0, 5, 0});
    RunFrames(1);
    EXPECT_TRUE(Trampoline().Contacts().empty());
    const float first = SagAt(kMiddle);
    // One frame takes away 30 % of the sag: 0.13 becomes 0.091.
    EXPECT_NEAR(first, kDeformation * 0.7f, 1e-4f);
    ASSERT_TRUE(RunUntil([] { return Trampoline().IsAtRest; }, 2));
    EXPECT_GT(SagAt(kMiddle), 0.01f);
    // A step that would end below 0.01 is not taken, so the resting sag lies between 0.01 and 0.01
    // / 0.7, about 0.0143. Here the frames give 0.091, 0.0637, 0.0446 and so on to 0.0107 on the
    // seventh; the next would be 0.0075, so the bed stays at 0.0107.
    EXPECT_LE(SagAt(kMiddle), 0.01f / 0.7f);
    const float atRest = SagAt(kMiddle);
    RunFrames(5);
    EXPECT_EQ(SagAt(kMiddle), atRest) << "a bed at rest is left alone";
}

// The court's beds wobble: once left, the middle rises past its rest and falls back before it settles.
TEST_F(Bed, WobblesPastItsRestWhenItSpringsBack) {
    Build(", Restitution: 0.2, Wobble: 0.75", Presser("Ball", {0, 0, 0}));
    Named("Ball").SetPosition({0, 5, 0});
    float highest = 0;
    int crossings = 0;
    float last = SagAt(kMiddle);
    for (int frame = 0; frame < 120 && !Trampoline().IsAtRest; ++frame) {
        RunFrames(1);
        const float sag = SagAt(kMiddle);
        // A negative sag is a vertex above its rest, so its sign is turned to record the height of
        // the overshoot.
        highest = std::max(highest, -sag);
        // Counts changes of side between frames. Two are needed: up through the rest and down
        // through it again.
        crossings += (sag > 0) != (last > 0);
        last = sag;
    }
    EXPECT_TRUE(Trampoline().IsAtRest);
    EXPECT_GT(highest, 0.3f * kDeformation) << "it overshoots upwards";
    EXPECT_GE(crossings, 2);
    EXPECT_LT(std::abs(SagAt(kMiddle)), 0.02f);
}

// Unlike a ball that moves away, one that is switched off leaves no spring-back: the sag is
// exactly 0 after one frame, even on a bed with a wobble.
TEST_F(Bed, LetsGoAtOnceOfAContactThatIsSwitchedOff) {
    Build(", Wobble: 0.75", Presser("Ball", {0, 0, 0}));
    Named("Ball").SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(Trampoline().Contacts().empty());
    EXPECT_EQ(SagAt(kMiddle), 0);
}

TEST_F(Bed, AHardResetOrInitLetsTheBedGoHomeWhateverLiesOnIt) {
    Build("", Presser("Ball", {0, 0, 0}));
    // The ball stays in place throughout. While the flag is set the bed eases home as if nothing
    // pressed on it, and the limit of 0.015 just covers the largest resting sag of about 0.0143.
    Trampoline().hardReset = true;
    ASSERT_TRUE(RunUntil([] { return Trampoline().IsAtRest; }, 2));
    EXPECT_LT(SagAt(kMiddle), 0.015f);
    Trampoline().hardReset = false;
    RunFrames(1);
    EXPECT_NEAR(SagAt(kMiddle), kDeformation, 1e-4f) << "and presses again after it";

    // Init drops the contact although the ball has not moved. The next frame therefore eases the
    // sag from 0.13 to 0.091 instead of holding it at full depth.
    Trampoline().Init();
    EXPECT_TRUE(Trampoline().Contacts().empty());
    RunFrames(1);
    EXPECT_NEAR(SagAt(kMiddle), kDeformation * 0.7f, 1e-4f);
}

TEST_F(Bed, PuffsAnImpactColouredAndSizedByTheJumpsEnergy) {
    content.Provide("templates/test/Puff.yaml", "ParticleEffect: {Burst: 3}");
    Build(", ImpactParticles: {template: test/Puff}, ImpactParticlesOffset: 0.5");
    Trampoline().SpawnJumpParticles({1, 2, 3}, 2.5f);
    const Ref<ParticleEffect> puff = Scenes::Find<ParticleEffect>();
    ASSERT_TRUE(puff);
    // The offset of 0.5 is added to the height alone: 2 becomes 2.5.
    EXPECT_THAT(puff->Owner().Position(), IsNear(Vec3(1, 2.5f, 3)));
    // An energy of 2.5 gives 1.3 * 2.5 + 4 = 7.25. The tint below is the colour that EnergyColor
    // gives for the same energy.
    EXPECT_FLOAT_EQ(puff->SizeScale, 1.3f * 2.5f + 4);
    EXPECT_THAT(Vec3(puff->Tint.r, puff->Tint.g, puff->Tint.b), IsNear(Vec3(0.5f, 0.9607843f, 0.0078431f), 1e-5f));
    RunSeconds(4);
    EXPECT_FALSE(Scenes::Find<ParticleEffect>()) << "and clears it away";
}

// Someone trying out a court steers a ball about on the beds by keyboard, only while it is on a trampoline.
TEST_F(Bed, LetsTheArrowKeysSteerABallThatIsOnIt) {
    // Without gravity the ball hovers inside the trigger box, so any rise comes from the jump key
    // and any drift from the arrows.
    Build("", R"(
- name: Ball
  SphereCollider: {Radius: 0.2}
  RigidBody: {UseGravity: false}
  TrampolineBouncerBehaviour: {SteeringStrength: 5, JumpStrength: 2}
)");
    // A key counts as held from its KeyDown until its KeyUp, so the test must release Right before
    // it tries Left.
    const auto hold = [this](Key key, bool down) {
        world.Service<InputSystem>().Post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key});
    };
    hold(Key::Right, true);
    hold(Key::Space, true);
    RunFrames(20);
    const Vec3 moved = Named("Ball").Position();
    EXPECT_GT(moved.x, 0.05f);
    EXPECT_GT(moved.y, 0.01f);
    EXPECT_NEAR(moved.z, 0, 1e-4f);
    hold(Key::Right, false);
    hold(Key::Space, false);
    hold(Key::Left, true);
    // The speed is taken one frame after the switch, when the ball still drifts from the earlier
    // push. Only the change over the next ten frames is judged, not its direction of travel.
    RunFrames(1);
    const Vec3 speed = On<RigidBody>("Ball").Velocity();
    RunFrames(10);
    EXPECT_LT(On<RigidBody>("Ball").Velocity().x, speed.x) << "left pushes back";
}

// Outside the ramp the end colours hold: -3 gives the same black as 1, and 7 the same colour as 6.
// Alpha stays 1 even for black.
TEST(EnergyColor, RampsFromBlackThroughItsKeys) {
    const std::vector<std::pair<float, Vec3>> cases = {
        {-3, {0, 0, 0}}, {1, {0, 0, 0}},          {2, {0, 1, 0}},          {2.5f, {0.5f, 0.9607843f, 0.0078431f}},
        {4, {1, 0, 0}},  {6, {0.2f, 0.8f, 0.4f}}, {7, {0.2f, 0.8f, 0.4f}},
    };
    for (const auto& [energy, rgb] : cases) {
        const Color colour = EnergyExtensions::EnergyColor(energy);
        EXPECT_THAT(Vec3(colour.r, colour.g, colour.b), IsNear(rgb, 1e-5f)) << energy;
        EXPECT_EQ(colour.a, 1) << energy;
    }
}

}  // namespace
}  // namespace hoplark
