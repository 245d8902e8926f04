/*
 * Draws small scenes on a screen of 100 by 100 pixels and checks single pixels, along with how
 * many draws and triangles a frame took. Stage sets up the camera, the flat material and the
 * nodes; At then captures a new picture and reads it at a world position. A change made between
 * two calls of At is therefore seen by the second. Further tests cover render targets, merging,
 * far versions and overlays, the last by way of the Sketch drawable.
 */
#include <fstream>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Lighting.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/Pictures.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

// Keeps batches together with their order and hands them all to the queue whenever overlays are
// drawn, so a test can still alter a batch between two pictures.
struct Sketch : Drawable {
    std::vector<std::pair<TriangleBatch, int>> overlays;

    // Adds a batch with one rectangle that shows the whole of its picture. The returned reference
    // lasts until the next Add, which may move the batches in memory.
    TriangleBatch& Add(Rect area, Color tint, int order = 0) {
        overlays.emplace_back(TriangleBatch(), order).first.AddRect(area, {0, 0, 1, 1}, tint);
        return overlays.back().first;
    }
    void DrawOverlay(OverlayQueue& queue) override {
        for (const auto& [batch, order] : overlays) queue.Add(batch, order);
    }
};

/// The camera "Eye" sees from -5 to 5 both ways at z = 0, and every renderer without a model shows a square.
class Drawing : public WorldTest {
protected:
    // The material is provided before the scene is loaded, because the nodes refer to it. The
    // nodes must begin with a line break, as they are joined to the line of the camera.
    void Stage(const std::string& nodes) {
        Screen::Resize(100, 100);
        content.Provide("materials/Flat.yaml", "{parameters: {tint: white}, tint: $tint, unlit: true}");
        Load("- {name: Eye, tag: MainCamera, at: [0, 0, -5], Camera: {FieldOfView: 90, Background: black}}" + nodes);
        // This replaces whatever model a renderer was loaded with, so tests that need another one
        // set it after Stage.
        for (const auto& renderer : Scenes::FindAll<MeshRenderer>()) renderer->Model = Mesh::Square();
    }
    // Turns a world position at z = 0 into a fraction of the picture: x = 3 becomes 0.8. Things
    // nearer or farther than z = 0 appear shifted.
    static Pixel At(float x, float y) { return PixelAt(Graphics::Capture(), x / 10 + 0.5f, y / 10 + 0.5f); }
};

TEST_F(Drawing, SpaceIsLeftHandedAndOnlyFrontsShowEvenWhenMirrored) {
    Stage(R"(
- {name: N, at: [3, 2, 0], MeshRenderer: {Materials: Flat, Tint: coral}}
- {name: N, at: [3, 2, 0.1], MeshRenderer: {Materials: Flat, Tint: teal}}
- {name: N, at: [-3, 2, 0], turn: [0, 180, 0], MeshRenderer: {Materials: Flat}}
- {name: N, at: [-3, 0, 0], turn: [0, 180, 0], MeshRenderer: {Materials: {unlit: true, twoSided: true}}}
- {name: N, at: [0, -3, 0], MeshRenderer: {}}
- {name: N, at: [0, 3, 0], scale: [-1, 1, 1], MeshRenderer: {}})");
    // Teal lies 0.1 farther along z and must be hidden, which shows that z grows away from the
    // camera.
    EXPECT_THAT(At(3, 2), Shows("coral"));
    // A square turned by 180 shows its back, which is left out unless the material is twoSided.
    EXPECT_THAT(At(-3, 2), Shows("black"));
    EXPECT_THAT(At(-3, 0), Shows("white"));
    EXPECT_GT(At(0, 3).r, 200);
    EXPECT_NEAR(At(0, 3).r, At(0, -3).r, 2) << "a mirrored square is lit like any other";
}

TEST_F(Drawing, PointsAndRaysAgreeWithThePicture) {
    Stage("");
    Camera& camera = *Camera::Main();
    // The view is 10 wide on 100 pixels, so x = 3 lands on 50 + 30 and y = 2 on 50 + 20. The third
    // value is the distance in front of the camera.
    EXPECT_THAT(camera.WorldToScreen({3, 2, 0}), IsNear(Vec3(80, 70, 5)));
    // The camera now fills the right half of the screen and is turned, so a mistake in the
    // viewport or the view matrix can no longer cancel out.
    camera.Viewport = {0.5f, 0, 0.5f, 1};
    camera.Owner().SetEuler({20, 30, 0});
    for (const bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        const Vec3 point = camera.ScreenRay({60, 80}).At(7);
        const Vec3 onScreen = camera.WorldToScreen(point);
        EXPECT_THAT(Vec2(onScreen), IsNear(Vec2(60, 80)));
        EXPECT_THAT(camera.ScreenToWorld(onScreen), IsNear(point));
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
        // Pixel 60 is 10 of 50 into the viewport, which is 0.2 * 2 - 1 = -0.6. Pixel 80 of 100 is
        // 0.8 * 2 - 1 = 0.6.
        EXPECT_THAT(Vec2(clip) / clip.w, IsNear(Vec2(-0.6f, 0.6f)));
    }
}

TEST_F(Drawing, CamerasStackByDepthWithTheirOwnLayersAndParts) {
    Stage(R"(
- {name: N, at: [0, 0, -5], Camera: {Depth: 2, Viewport: [0, 0, 0.2, 0.2], Layers: [Ball], Background: violet}}
- {name: N, at: [0, 0, -5], Camera: {Depth: 1, Clear: Depth, Layers: [Preview], Orthographic: true}}
- {name: N, scale: 4, MeshRenderer: {Materials: Flat, Tint: coral}}
- {name: N, at: [0, 0, 9], layer: Preview, MeshRenderer: {Materials: Flat, Tint: teal}})");
    for (const bool smooth : {true, false}) {
        Graphics::SetSmoothEdges(smooth);
        // The second camera clears the depth but not the colour. Its teal square is drawn over the
        // coral one although it stands 9 behind it.
        EXPECT_THAT(At(0, 0), Shows("teal"));
        EXPECT_THAT(At(1.5f, 0), Shows("coral"));
        // The third camera is drawn last and fills the lower left fifth of the screen with its own
        // background.
        EXPECT_THAT(At(-4, -4), Shows("violet"));
        EXPECT_THAT(At(4, -4), Shows("black"));
    }
}

TEST_F(Drawing, ATargetCanBeReadAndShownOnAModel) {
    Stage(R"(
- name: Studio
  at: [100, 0, -5]
  Camera: {Orthographic: true, OrthographicSize: 1, Background: clear, Target: {target: View, size: 32}}
- {name: N, at: [100, 0.5, 0], MeshRenderer: {Materials: Flat, Tint: coral}}
- {name: N, scale: 8, MeshRenderer: {Materials: {unlit: true, blend: transparent, picture: {target: View, size: 32}}}})");
    // The studio camera sees y from -1 to 1 and the coral square covers 0 to 1, so coral fills the
    // upper half of the target. The lower half stays clear and lets the black through.
    EXPECT_THAT(At(0, 2), Shows("coral"));
    EXPECT_THAT(At(0, -2), Shows("black"));
    Named("Studio").Move({0, 1, 0});
    // The camera now sees y from 0 to 2, which puts coral in the lower half. Read has to bring the
    // target up to date itself, as no picture was captured since the move.
    const Bitmap view = Graphics::Read(On<Camera>("Studio").Target);
    EXPECT_THAT(PixelAt(view, 0.5f, 0.25f), Shows("coral"));
    EXPECT_THAT(PixelAt(view, 0.5f, 0.75f), Shows("clear"));
}

TEST_F(Drawing, SeeThroughThingsBlendFromFarToNearAndOpaqueOnesIgnoreAlpha) {
    Stage(R"(
- {name: N, at: [0, 0, -1], MeshRenderer: {Materials: {unlit: true, blend: transparent, tint: "#FF0000 50%"}}}
- {name: N, at: [0, 0, 0], MeshRenderer: {Materials: {unlit: true, blend: additive, tint: "#00FF00"}}}
- {name: N, at: [0, 0, 1], MeshRenderer: {Materials: {unlit: true, tint: "#0000FF 10%"}}})");
    // Blue comes first at full strength despite its 10%, green is added to give #00FFFF, and half
    // red over that gives grey. The scene lists the nearest first, so drawing in the order of the
    // list would give another colour.
    EXPECT_THAT(At(0, 0), Shows("#808080"));
}

TEST_F(Drawing, FogHidesWhatLiesBeyondItsEndAndNothingWhereTheLightHasNone) {
    // The square stands 5 m from the eye, and the fog is at its thickest from 4 m.
    Stage(R"(
- {name: Light, Lighting: {Fog: violet, FogStart: 1, FogEnd: 4}}
- {name: N, MeshRenderer: {Materials: {tint: white}}}
- {name: N, at: [3, 0, 0], MeshRenderer: {Materials: {unlit: true, tint: white}}})");
    EXPECT_THAT(At(0, 0), Shows("violet"));
    EXPECT_THAT(At(3, 0), Shows("white")) << "nothing unlit is fogged";

    Scenes::FindAll<Lighting>().at(0)->SetEnabled(false);
    EXPECT_GT(At(0, 0).g, 200) << "a lit white square, and no trace of violet";
}

TEST_F(Drawing, MaterialsAreSharedUntilARendererAsksForItsOwn) {
    Stage(R"(
- {name: A, at: [-2, 0, 0], MeshRenderer: {Materials: Flat}}
- {name: B, at: [2, 0, 0], MeshRenderer: {Materials: Flat}})");
    // This edits the material that both renderers share, so B turns teal too. The later coral goes
    // to a copy that belongs to A.
    On<MeshRenderer>("A").SharedMaterial()->Tint = *content.ParseColor("teal");
    Material& own = On<MeshRenderer>("A").OwnMaterial();
    own.Tint = *content.ParseColor("coral");
    EXPECT_EQ(own.Name, "Flat (Instance)");
    // Asking again returns the same copy, so earlier changes to it are not lost.
    EXPECT_EQ(&On<MeshRenderer>("A").OwnMaterial(), &own);
    EXPECT_THAT(At(-2, 0), Shows("coral"));
    EXPECT_THAT(At(2, 0), Shows("teal"));
    EXPECT_THAT(LoadError("- {name: N, MeshRenderer: {Materials: {picture: Nope}}}"),
                testing::HasSubstr("unknown picture 'Nope'"));
}

TEST_F(Drawing, SkinTintSparesClothesAndDecalsAndEditsShowAtOnce) {
    Stage("\n- {name: A, scale: 8, MeshRenderer: {Materials: {unlit: true, tint: skin, decal: true}}}");
    auto& renderer = On<MeshRenderer>("A");
    const auto picture = renderer.OwnMaterial().Picture = std::make_shared<Texture>(Bitmap(2, 2));
    // Without blending between pixels, each quarter of the square shows exactly one of them.
    picture->Filter = TextureFilter::Blocky;
    // The new picture is empty, so the decal leaves the tinted skin to be seen.
    EXPECT_THAT(At(2, 2), Shows("skin"));

    picture->SetPixel(1, 1, *content.ParseColor("sky"));
    // Pixel (1, 1) is the upper right quarter. Its colour is shown as it is and not multiplied by
    // the skin.
    EXPECT_THAT(At(2, 2), Shows("sky"));
    EXPECT_THAT(At(2, -2), Shows("skin"));

    renderer.Model->Colors.assign(4, *content.ParseColor("lime"));
    // A tint share of 0 stands for clothing: the vertex colour shows without the skin tint.
    renderer.Model->Tints.assign(4, 0);
    // The colours and tints were written straight into the mesh, so the mesh is told that it has
    // changed.
    renderer.Model->Changed();
    EXPECT_THAT(At(2, -2), Shows("lime"));
}

TEST_F(Drawing, PicturesLetGoOfPixelsThatCanBeHadAgain) {
    Stage("\n- {name: A, scale: 8, MeshRenderer: {Materials: {unlit: true}}}");
    const Bitmap teal(2, 2, ToPixel(*content.ParseColor("teal")));
    std::ofstream(dataFolder / "teal.png", std::ios::binary) << teal.EncodePng();
    const auto picture = On<MeshRenderer>("A").OwnMaterial().Picture = std::make_shared<Texture>(teal);
    // The file holds the same pixels as the picture, so the picture can drop its own once it has
    // been drawn.
    picture->SetFile(dataFolder / "teal.png");
    picture->Filter = TextureFilter::Blocky;
    EXPECT_THAT(At(2, 2), Shows("teal"));
    EXPECT_FALSE(picture->HoldsPixels());
    // Asking for a pixel brings the dropped ones back from the file.
    EXPECT_THAT(ToPixel(picture->GetPixel(1, 1)), Shows("teal"));

    picture->SetPixel(1, 1, *content.ParseColor("coral"));
    EXPECT_THAT(At(2, 2), Shows("coral"));
    EXPECT_TRUE(picture->HoldsPixels()) << "a changed picture is no longer its file";

    const auto stars = content.Get<Texture>(std::string("ui/fade-stars"));
    EXPECT_FALSE(stars->HoldsPixels()) << "a picture on disk is read when first needed";
    EXPECT_EQ(stars->Pixels().Width(), stars->Width());
    EXPECT_EQ(stars->Pixels().Height(), stars->Height());
    EXPECT_GT(stars->Width(), 1);

    const auto target = Texture::MakeTarget(4, 4);
    // A new target reads as fully clear, with no tolerance.
    EXPECT_THAT(Graphics::Read(target).At(1, 1), Shows("#00000000", 0));
    // Pixels read from a target are not kept in it, yet asking for them still works.
    EXPECT_FALSE(target->HoldsPixels());
    EXPECT_EQ(target->Pixels().Width(), 4);
    const auto made = std::make_shared<Texture>(teal);
    On<MeshRenderer>("A").OwnMaterial().Picture = made;
    EXPECT_THAT(At(2, 2), Shows("teal"));
    EXPECT_TRUE(made->HoldsPixels()) << "a picture made in memory has nowhere to be read again from";
}

TEST_F(Drawing, ASkinnedModelFollowsItsOwnBonesAndBlendShapes) {
    Stage(R"(
- {name: Other, children: [{name: Hip, at: [-3, -3, 0]}]}
- name: Figure
  at: [50, 0, 0]
  children:
    - {name: Body, SkinnedMeshRenderer: {Materials: Flat}}
    - {name: Hip, at: [-48, 0, 0], scale: [-1, 1, 1]})");
    auto& body = On<SkinnedMeshRenderer>("Body");
    // The node Other has a Hip as well, placed first in the scene. The bone must be found among
    // the renderer's own relatives, at 50 - 48 = 2.
    body.Model->Bones = {{"Hip"}};
    body.Model->Skin.resize(4);
    // The shape lifts the two upper corners by 4 when its weight is 100.
    body.Model->BlendShapes = {{"Tall", {1, 2}, {{0, 4, 0}, {0, 4, 0}}}};
    body.Model->Changed();
    EXPECT_THAT(At(2, 0), Shows("white"));
    EXPECT_THAT(At(2, 2), Shows("black"));

    // Half the weight lifts the top from 0.5 to 2.5, so y = 2 is covered and y = 3 is not.
    body.SetBlendWeight(0, 50);
    EXPECT_THAT(At(2, 2), Shows("white"));
    EXPECT_THAT(At(2, 3), Shows("black"));

    // The bone is looked up by name once more after its node is gone, and the body follows the new
    // Hip to x = -2.
    Named("Figure").At("Hip")->DestroyNow();
    Node::Create("Hip", Named("Figure"))->SetPosition({-2, 0, 0});
    EXPECT_THAT(At(-2, 0), Shows("white"));
}

TEST_F(Drawing, SceneryIsCulledAndMergedYetEachPieceCanStillChange) {
    Stage(R"(
- name: Hall
  MergedScenery: {Enabled: false}
  children:
    - {repeat: {count: 5, step: [2, 0, 0]}, name: Post$i, at: [-4, 0, 0], MeshRenderer: {Materials: Flat}}
    - {name: N, at: [0, -3, 0], scale: [-1, 1, 1], MeshRenderer: {Materials: Flat}}
    - {name: Behind, at: [0, 0, -40], MeshRenderer: {Materials: Flat}})");
    EXPECT_TRUE(On<MeshRenderer>("Post0").IsVisible());
    EXPECT_FALSE(On<MeshRenderer>("Behind").IsVisible());
    // Five posts and the mirrored square are drawn one by one with two triangles each. The square
    // behind the camera is left out.
    EXPECT_THAT(Graphics::Draw(), testing::FieldsAre(6, 12));
    Named("Hall").Get("MergedScenery")->SetEnabled(true);
    // Merging gives one draw with the same 12 triangles, so the mirrored piece has to keep its
    // front.
    EXPECT_THAT(Graphics::Draw(), testing::FieldsAre(1, 12));
    EXPECT_THAT(At(0, -3), Shows("white"));

    Named("Post0").SetActive(false);
    Named("Post1").DestroyNow();
    Named("Post2").Move({0, 3, 0});
    On<MeshRenderer>("Post3").OwnMaterial().Tint = *content.ParseColor("coral");
    // Post4 and the mirrored square remain merged, while the moved Post2 and the recoloured Post3
    // are drawn alone: three draws with four squares. Post0 and Post1 must leave no trace in the
    // merged mesh.
    EXPECT_THAT(Graphics::Draw(), testing::FieldsAre(3, 8));
    for (const float x : {-4, -2, 0}) EXPECT_THAT(At(x, 0), Shows("black"));
    EXPECT_THAT(At(0, 3), Shows("white"));
    EXPECT_THAT(At(2, 0), Shows("coral"));
    // A piece that was switched off comes back when it is switched on.
    Named("Post0").SetActive(true);
    EXPECT_THAT(At(-4, 0), Shows("white"));
}

TEST_F(Drawing, CopiesOfASmallModelInOneLookAreDrawnAsOne) {
    content.Provide("materials/Glass.yaml", "{unlit: true, blend: transparent, tint: '#FF0000 50%'}");
    Stage(R"(
- {repeat: {count: 4, step: [2, 0, 0]}, name: Print$i, at: [-4, -3, 0], MeshRenderer: {Materials: Flat}}
- {name: Mirrored, at: [0, 3, 0], scale: [-1, 1, 1], MeshRenderer: {Materials: Flat}}
- {name: Fading, at: [4, -3, 0], MeshRenderer: {Materials: Flat, Tint: coral}}
- {name: Far, at: [0, 0, 1], MeshRenderer: {Materials: Glass}}
- {name: Between, at: [0, 0, 0], MeshRenderer: {Materials: {unlit: true, blend: transparent, tint: "#00FF00 50%"}}}
- {name: Near, at: [0, 0, -1], MeshRenderer: {Materials: Glass}}
- {name: Beside, at: [2.4, 2.4, -1], MeshRenderer: {Materials: Glass}})");
    // Copies can join when they share one mesh, so the separate squares from Stage are replaced by
    // a single one.
    const Asset<Mesh> print = Mesh::Square();
    for (const auto& renderer : Scenes::FindAll<MeshRenderer>()) renderer->Model = print;

    // The solid copies join wherever they stand, but not the one washed in another colour. Of the see-through ones
    // only neighbours in the order of blending join, so that the far glass still lies under the green.
    EXPECT_THAT(Graphics::Draw(), testing::FieldsAre(5, 20));
    for (const float x : {-4, -2, 0, 2}) EXPECT_THAT(At(x, -3), Shows("white"));
    EXPECT_THAT(At(0, 3), Shows("white")) << "a mirrored copy still faces the camera";
    EXPECT_THAT(At(4, -3), Shows("coral"));
    // Far red over black gives #800000, half green over it #404000 at first, rounded up to #408000
    // by its own share of green, and near red then gives #A04000. Another order would give another
    // mix.
    EXPECT_THAT(At(0, 0), Shows("#A04000"));
    // Beside is 4 from the camera instead of 5, so its centre at 2.4 appears at 2.4 * 5 / 4 = 3.
    // There it lies over plain black.
    EXPECT_THAT(At(3, 3), Shows("#800000"));
}

TEST_F(Drawing, AModelThatLooksSmallIsDrawnInItsFarVersion) {
    content.Provide("models/Ball.yaml", R"(
parameters: {detail: 1}
far: {detail: 0.5}
shapes: [{sphere: 1, detail: $(floor(16 * detail)), rings: $(floor(8 * detail))}])");
    Stage("\n- {name: Ball, MeshRenderer: {Materials: Flat}}");
    const Asset<Mesh> ball = On<MeshRenderer>("Ball").Model = content.Get<Mesh>("Ball");
    ASSERT_TRUE(ball->Far());
    const auto near = static_cast<int>(ball->TriangleCount()), far = static_cast<int>(ball->Far()->TriangleCount());
    // The far version halves both the detail and the rings, which leaves well under half of the
    // triangles.
    EXPECT_LT(far, near / 2);
    EXPECT_EQ(Graphics::Draw().Triangles, near);
    // The ball's bounds, 3.5 from corner to corner, span a quarter of what the camera sees 7 away.
    Named("Ball").SetPosition({0, 0, 1.5f});
    EXPECT_EQ(Graphics::Draw().Triangles, near);
    // At 25 from the camera the view is 50 high and the bounds span 3.5 / 50 = 0.07 of it.
    Named("Ball").SetPosition({0, 0, 20});
    EXPECT_EQ(Graphics::Draw().Triangles, far);
    EXPECT_THAT(At(0, 0), Shows("white"));

    // A rounder model may ask to stay near until it is smaller: 15.5 away, the bounds span 0.11 of the view.
    content.Provide("models/Marble.yaml", R"(
parameters: {detail: 1}
far: {detail: 0.5, below: 0.1}
shapes: [{sphere: 1, detail: $(floor(16 * detail)), rings: $(floor(8 * detail))}])");
    Named("Ball").SetPosition({0, 0, 10});
    // At this distance the ball is already in its far version, while the marble at the same place
    // is still near.
    EXPECT_EQ(Graphics::Draw().Triangles, far);
    On<MeshRenderer>("Ball").Model = content.Get<Mesh>("Marble");
    EXPECT_EQ(Graphics::Draw().Triangles, near);
    Named("Ball").SetPosition({0, 0, 20});
    EXPECT_EQ(Graphics::Draw().Triangles, far);

    EXPECT_FALSE(ball->Far()->Far()) << "the far version is as far as it goes";
    // With a detail of 0.4 the model is already coarser than its far version at 0.5, so it gets
    // none.
    EXPECT_FALSE(content.Get<Mesh>(Value::Parse("{use: Ball, with: {detail: 0.4}}", ""))->Far());
    ball->Changed();
    EXPECT_FALSE(ball->Far()) << "an edited model is no longer what its far version stands for";
}

TEST_F(Drawing, OverlaysAreOrderedClippedAndJoined) {
    Stage("");
    auto& sketch = world.Service<Sketch>();
    Graphics::AddDrawable(sketch);
    // The clip leaves the upper right quarter. Order 1 puts coral above teal although it was added
    // first.
    sketch.Add({0, 0, 100, 100}, *content.ParseColor("coral"), 1).Clip = Rect{50, 50, 50, 50};
    sketch.Add({0, 0, 100, 100}, *content.ParseColor("teal"));
    EXPECT_THAT(At(1, 1), Shows("coral"));
    EXPECT_THAT(At(1, -1), Shows("teal"));
    // Differences in clip and order do not split the overlays: both rectangles go out in one draw.
    EXPECT_EQ(Graphics::Draw().Draws, 1);
}

TEST_F(Drawing, PicturesFadeWithoutADarkFringeAndDistanceFieldsHaveAnEdge) {
    Stage("");
    Camera::Main()->Background = Color::White();
    auto& sketch = world.Service<Sketch>();
    Graphics::AddDrawable(sketch);
    TriangleBatch& batch = sketch.Add({0, 0, 100, 100}, Color::White());
    // The left pixel is empty and the right one white, so the middle of the screen blends the two.
    batch.Picture = std::make_shared<Texture>(Bitmap(2, 1));
    batch.Picture->SetPixel(1, 0, Color::White());
    // Half-clear white over white must stay white. If the empty pixel's black were mixed in, the
    // middle would turn grey.
    EXPECT_THAT(At(0, 0), Shows("white"));

    Camera::Main()->Background = Color::Black();
    // The same soft ramp is now read as a distance, with the edge where it passes one half. A
    // little to the left of the middle nothing is drawn, and a little to the right it is solid.
    batch.Shading = BatchShading::DistanceField;
    EXPECT_THAT(At(-0.3f, 0), Shows("black"));
    EXPECT_THAT(At(0.3f, 0), Shows("white"));
}

}  // namespace
}  // namespace hoplark
