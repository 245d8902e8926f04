/*
 * Renders small canvases and checks the colours of single pixels and the number of draw calls. The
 * first tests look at fills, masks and the order of overlapping graphics. The last works through a
 * whole panel, page by page, and then closes and reopens it.
 */
#include "engine/render/Camera.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/graphics/Image.h"
#include "support/Pictures.h"

namespace hoplark {
namespace {

class UiDrawingTest : public UiTest {
protected:
    // A quarter of the usual size in both directions, so the canvas keeps its 2048 by 1536 units
    // while captures stay small.
    UiDrawingTest() { Screen::Resize(512, 384); }
};

TEST_F(UiDrawingTest, FillsAndMasksShowTheRightPart) {
    Show(R"(
- {name: Ground, Image: {Tint: navy}}
- name: Window
  UiRect: {Anchor: [0.1, 0, 1, 1]}
  UiMask: {}
  children: [{name: Fill, UiRect: {Anchor: fill, Margins: [-204.8, 0, 0, 0]}, Image: {Tint: coral, Radius: 300}}])");
    // The window starts at a tenth of the width, 204.8 units, and the margin takes the fill back
    // to the screen's edge, so only the mask can hide its left part.
    Image& image = On<Image>("Fill");
    const Bitmap whole = Graphics::Capture();
    EXPECT_THAT(PixelAt(whole, 0.05f, 0.5f), Shows("navy")) << "masked";
    EXPECT_THAT(PixelAt(whole, 0.98f, 0.98f), Shows("navy")) << "rounded";

    // The quarters, clockwise from the top right.
    const Vec2 quarters[] = {{0.7f, 0.7f}, {0.7f, 0.3f}, {0.3f, 0.3f}, {0.3f, 0.7f}};
    // A mark stands for a filled quarter, in the order above. Each sample lies about an eighth of
    // a turn into its quarter, so 0.7 of a turn reaches the third, while 0.05 does not reach the
    // first.
    const std::tuple<FillDirection, float, std::string_view> cases[] = {
        {FillDirection::Right, 0.5f, "..##"},      {FillDirection::Down, 0.5f, "#..#"},
        {FillDirection::Clockwise, 0.7f, "###."},  {FillDirection::Anticlockwise, 0.2f, "...#"},
        {FillDirection::Clockwise, 0.05f, "...."}, {FillDirection::Up, 1.f, "####"}};
    for (const auto& [direction, amount, shown] : cases) {
        image.Fill = direction;
        image.FillAmount = amount;
        const Bitmap picture = Graphics::Capture();
        for (int i = 0; i < 4; ++i) {
            EXPECT_THAT(PixelAt(picture, quarters[i].x, quarters[i].y), Shows(shown[i] == '#' ? "coral" : "navy"))
                << shown;
        }
    }
}

TEST_F(UiDrawingTest, BatchingKeepsWhatOverlapsInOrder) {
    Show(R"(
- {repeat: 8, name: Button$i, template: ui/Button, with: {text: Go, icon: star}, at: [-700, $(i * 180 - 630)]})");
    // Drawn button by button, eight backgrounds, icons and texts would need 24 draws.
    EXPECT_LE(Graphics::Draw().Draws, 4);

    Show(R"(
- {name: Ground, Image: {Tint: navy}}
- {name: Star, template: ui/Icon, with: {size: 1000}}
- {name: Lid, UiRect: {Size: 100}, Image: {Tint: teal}}
- {name: Letter, at: [-800, 0], Label: {Text: I, Size: 900, Tint: lime}})");
    const Bitmap picture = Graphics::Capture();
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), Shows("teal"));
    // This is about 41 units to the right and 154 up from the centre: past the lid's 50, but still
    // on the star.
    EXPECT_THAT(PixelAt(picture, 0.52f, 0.6f), Shows("sunflower"));
    EXPECT_THAT(PixelAt(picture, 224 / 2048.f, 0.5f), Shows("lime"));
}

TEST_F(UiDrawingTest, TheShowroomsPanelOpensEveryPageAndComesBack) {
    Load("- {template: showroom/ControlsPanel}");
    RunSeconds(1);
    Tap("Collect");
    RunSeconds(1);
    EXPECT_THAT(Texts(), testing::Contains("1,500"));
    for (const char* tab : {"WordsTab", "PrizesTab", "PlayTab", "ToyTab"}) {
        EXPECT_FALSE(On<Camera>("ToyCamera").IsLive());
        Tap(tab);
        RunSeconds(0.5f);
        EXPECT_LE(Graphics::Draw().Draws, 20) << tab;
        for (const SeenControl& control : UiSurvey::Take().Controls)
            EXPECT_TRUE(control.Reachable) << control.Owner->Path();
    }
    // BoxOf gives pixels, while PixelAt takes parts of the screen, hence the division.
    const Vec2 inView = Spot{0.5f, 0.42f}.In(BoxOf("View")) / Screen::Size();
    EXPECT_GT(PixelAt(Graphics::Capture(), inView.x, inView.y).r, 180) << "the present, not the sky or the frame";

    Tap("Close");
    RunSeconds(1);
    EXPECT_THAT(Texts(), testing::IsEmpty());
    EXPECT_FALSE(On<Camera>("ToyCamera").IsLive());
    Tap("OpenControls");
    RunSeconds(1);
    EXPECT_THAT(Texts(), testing::Contains("Toy Box"));
}

}  // namespace
}  // namespace hoplark
