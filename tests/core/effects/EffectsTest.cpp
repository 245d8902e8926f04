/*
 * Runs visual effects on small scenes and checks the tints, materials, blend weights and meshes
 * they leave behind after a known time. Expected values are worked out from the settings in the
 * scene text, so a change there needs a change in the checks. Several tests look at shared data: a
 * material animated for two renderers must show the change on both, while a shared mesh must stay
 * as it was.
 */
#include "core/CoreUiTest.h"
#include "core/effects/CombineChildrenAdvanced.h"
#include "core/effects/CycleBlendShapes.h"
#include "core/effects/FadeHierarchy.h"
#include "core/effects/Scroll.h"
#include "core/effects/ShaderTest.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/graphics/Image.h"

namespace hoplark {
namespace {

using namespace testing;
using Effects = CoreUiTest;

TEST_F(Effects, AFadeReachesModelsAndLeavesImagesTheirOwnColours) {
    Show(R"(
- name: Fader
  FadeHierarchy: {}
  children:
    - {name: Card, Image: {Tint: "#FF00FF"}}
    - {name: Cube, MeshRenderer: {Model: {box: 1}}}
- name: Redden
  template: ui/Button
  with: {click: {on: Fader, call: FadeHierarchy.FadeToColor, with: ["#FF0000", 0, ColorLinearTransition]}})");
    FadeHierarchy& fader = On<FadeHierarchy>("Fader");
    // A reference to the image's own tint, so later checks see its present value and the
    // assignment below changes the image itself.
    Color& card = On<Image>("Card").Tint;
    fader.Fade("SmoothOut|1");
    RunSeconds(0.25f);
    // A quarter of the way along, the smooth curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and
    // 1 less that is the alpha.
    EXPECT_NEAR(On<MeshRenderer>("Cube").SharedMaterial()->Tint.a, 0.84375f, 0.001f);
    RunSeconds(1);
    EXPECT_EQ(card, (Color{1, 0, 1, 0}));

    fader.Fade("LinearOut|5");
    fader.SetImmediateVisibility(true);
    // Had the five-second fade gone on, alpha would be below 1 by now.
    RunFrames(2);
    EXPECT_EQ(card, (Color{1, 0, 1, 1}));

    card = {0.5f, 1, 1};
    Tap("Redden");
    RunFrames(2);
    // The fade colour multiplies the card's own: 0.5 * 1, 1 * 0 and 1 * 0.
    EXPECT_EQ(card, (Color{0.5f, 0, 0}));

    fader.Fade("SmoothIn|abc");
    fader.Fade("SmoothIn");
    // An unknown kind throws, while a bad or missing duration is logged and leaves the card
    // visible.
    EXPECT_ANY_THROW(fader.Fade("Sideways|1"));
    EXPECT_THAT(log.Text(), AllOf(HasSubstr("to a float number : <abc>"), HasSubstr("'kind|duration'")));
    EXPECT_EQ(card.a, 1);
}

TEST_F(Effects, AShadowDropsOntoWallsShrinksWithHeightAndHidesOverAGap) {
    Load(R"(
- {name: Floor, at: [0, 0.5, 0], layer: Walls, BoxCollider: {Size: [10, 1, 10]}}
- {name: Ball, at: [2, 11, 3], SphereCollider: {}}
- name: Shadow
  MeshRenderer: {Model: {box: 1}}
  BlopShadow: {SnapToObject: Ball, snapX: true, snapY: true, RayCastPosition: true, RayCastRotation: true,
               HideWhenNotColliding: true})");
    RunFrames();
    // x comes from the ball and y from the floor's top at 0.5 + 0.5 = 1, while z stays 0 because
    // the ball's 3 is not asked for.
    EXPECT_THAT(Named("Shadow").Position(), IsNear(Vec3(2, 1, 0)));
    EXPECT_THAT(Named("Shadow").LocalScale(), IsNear(Vec3(0.1f)));
    EXPECT_THAT(Named("Shadow").Rotation() * kForward, IsNear(kUp));
    // The floor ends at x = 5, so a ray cast down from here meets nothing.
    Named("Ball").SetPosition({20, 11, 0});
    RunFrames();
    EXPECT_FALSE(On<MeshRenderer>("Shadow").IsEnabled());
}

TEST_F(Effects, APictureScrollsAndPulsesOnAllWhoShareItsMaterial) {
    Load(R"(
- name: Belt
  MeshRenderer: {Materials: [Shiny]}
  AnimateTexture: {isOn: true, doPanning: true, panningSpeeds: [50, -10], doScaling: true, startScale: 2, scalingRange: 100}
- {name: Twin, MeshRenderer: {Materials: [Shiny]}})");
    RunSeconds(2);
    // Twin has no AnimateTexture, so what it shows comes through the shared material.
    const Material& material = *On<MeshRenderer>("Twin").SharedMaterial();
    // Speeds count in hundredths per second: 50 * 2 / 100 = 1 and -10 * 2 / 100 = -0.2.
    EXPECT_THAT(material.Offset, IsNear(Vec2(1, -0.2f)));
    EXPECT_THAT(material.Tiling, IsNear(2.f + Vec2(std::sin(1.f), std::cos(1.f))));
}

TEST_F(Effects, BlendShapesCycleInTheOrderOfTheirMode) {
    // The digits are the shapes in the order in which they become strongest. The last case goes
    // through the PingPong order 0, 1, 2, 1, 0, 1 and looks each up in the remap list, where 9 is
    // held to the last shape, 2: that gives 1, 2, 0, 2, 1, 2.
    const std::pair<std::string, std::string> cases[] = {
        {"TheAnimationMode: PingPing", "012012"},
        {"TheAnimationMode: PongPong", "210210"},
        {"TheAnimationMode: PingPong", "012101"},
        {"TheAnimationMode: PongPing", "210121"},
        {"UseRemapIndices: true, RemapIndices: [1, 9, 0]", "120212"},
    };
    for (const auto& [settings, expected] : cases) {
        Load("- {name: Blob, SkinnedMeshRenderer: {}, CycleBlendShapes: {" + settings + "}}");
        SkinnedMeshRenderer& blob = On<SkinnedMeshRenderer>("Blob");
        blob.Model = std::make_shared<Mesh>();
        blob.Model->BlendShapes.resize(3);
        std::string strongest;
        for (int frame = 0; frame < 60 && strongest.size() < expected.size(); ++frame) {
            RunFrames();
            // One shape fades in as another fades out, so the total must hold in the frames
            // between as well.
            EXPECT_NEAR(blob.BlendWeight(0) + blob.BlendWeight(1) + blob.BlendWeight(2), 100, 0.01f);
            const std::string shape =
                std::to_string(std::ranges::max_element(blob.BlendWeights) - blob.BlendWeights.begin());
            // A shape that stays strongest over several frames is written once.
            if (!strongest.ends_with(shape)) strongest += shape;
        }
        EXPECT_EQ(strongest, expected) << settings;
    }
}

TEST_F(Effects, ModelsThatLookAlikeAreWeldedWhereTheyStand) {
    Load(R"(
- name: Alike
  at: [10, 0, 0]
  CombineChildrenAdvanced: {}
  children: [{repeat: 2, name: Box$i, at: [$(i * 4), 0, 0], MeshRenderer: {Model: {box: 2}}}]
- name: Mixed
  CombineChildrenAdvanced: {}
  children:
    - {repeat: 2, name: Shiny$i, MeshRenderer: {Model: {box: 1}, Materials: [Shiny]}}
    - {name: Lamp, MeshRenderer: {Model: {box: 1}, Materials: [Glow]}}
    - {name: Red, MeshRenderer: {Model: {box: 1}, Materials: [Glow], Tint: "#FF0000"}}
- {name: Alone, MeshRenderer: {Model: {box: 1}}, CombineChildrenAdvanced: {}})");
    for (const auto& combiner : Scenes::FindAll<CombineChildrenAdvanced>()) combiner->Combine();
    // Boxes of size 2 centred at x = 10 and 14 reach from 9 to 15.
    const Bounds welded = On<MeshRenderer>("Alike").WorldBounds();
    EXPECT_THAT(welded.Min, IsNear(Vec3(9, -1, -1)));
    EXPECT_THAT(welded.Max, IsNear(Vec3(15, 1, 1)));
    EXPECT_FALSE(On<MeshRenderer>("Box1").IsEnabled());
    // The four parts stay as children and three welds join them: the Shiny pair, the plain Glow
    // and the red Glow, since tint separates as well as material.
    ASSERT_THAT(Named("Mixed").Children(), SizeIs(4 + 3));
    EXPECT_EQ(Named("Mixed").Child(6)->Get<MeshRenderer>()->Tint, (Color{1, 0, 0}));
    EXPECT_FALSE(On<CombineChildrenAdvanced>("Alone").isCombined);
}

TEST_F(Effects, APressSpawnsSixtyColouredCharactersInRowsOfSix) {
    content.Provide("templates/Dummy.yaml", "{tag: Dummy, SkinnedMeshRenderer: {Model: {box: 1}}}");
    Load("- {name: Bench, ShaderTest: {characterClassic: {template: Dummy}, characterVertex: {template: Dummy}}}");
    RunSeconds(0.6f);
    EXPECT_EQ(On<ShaderTest>("Bench").FramesPerSec(), 60);
    for (const bool byVertex : {false, true}) {
        On<ShaderTest>("Bench").testVertex = byVertex;
        Tap({20, 1520});
    }
    const auto crowd = Scenes::FindAll<MeshRenderer>();
    ASSERT_THAT(crowd, SizeIs(120));
    // Six to a row, 19 * 6 + 5 = 119, so the second batch carries on from the row where the first
    // stopped.
    EXPECT_EQ(crowd[119]->Owner().Position(), Vec3(5, 0, 19));
    // 5 and 6 lie on either side of a row's end; 65 and 66 are the same pair in the second batch,
    // coloured by vertex instead of by material.
    EXPECT_NE(crowd[5]->SharedMaterial()->Tint, crowd[6]->SharedMaterial()->Tint);
    EXPECT_NE(crowd[65]->Model->Colors.at(0), crowd[66]->Model->Colors.at(0));
}

TEST_F(Effects, AStripCurlsAtBothEndsAsItScrollsWithoutHarmToTheSharedModel) {
    Load(R"(
- name: Strip
  MeshRenderer: {}
  BendDeformer: {}
  BendDeformer#left: {Leftwards: true}
  Scroll: {gap: 1, wpos: [10, 0, 0]})");
    const float quarter = Radians(90.f);
    const std::vector<Vec3> straight{{-1 - quarter, 0, 0}, {0.5f, 2, 0}, {1 + 2 * quarter, 3, 0}};
    MeshRenderer& strip = On<MeshRenderer>("Strip");
    const auto shared = strip.Model = std::make_shared<Mesh>();
    shared->Positions = straight;
    RunFrames();
    // Beyond x = 1 and -1 the strip winds round a circle of radius 1. The left end has a quarter
    // turn to go, to x = -1 - 1 and z = 1; the right end has a half turn, back to x = 1 at z = 2.
    // The middle point lies between the bends and stays.
    EXPECT_THAT(strip.Model->Positions,
                ElementsAre(IsNear(Vec3(-2, 0, 1)), IsNear(straight[1]), IsNear(Vec3(1, 3, 2))));
    EXPECT_THAT(strip.Model->Normals[0], IsNear(Vec3(-1, 0, 0)));

    On<Scroll>("Strip").pos = quarter;
    RunFrames();
    // The bend now starts at x = 1 + quarter, which leaves this point a quarter turn: one further
    // in x and z = 1.
    EXPECT_THAT(strip.Model->Positions[2], IsNear(Vec3(2 + quarter, 3, 1)));
    EXPECT_FLOAT_EQ(Named("Strip").Position().x, 10 + quarter);
    // The deformers must bend a copy, as other renderers could hold the same mesh.
    EXPECT_EQ(shared->Positions, straight);
}

}  // namespace
}  // namespace hoplark
