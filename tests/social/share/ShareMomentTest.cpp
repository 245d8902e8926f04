/*
 * Presses the share button and examines the photo it takes: its area and orientation, which
 * interface groups appear in it, how smooth its edges are, and the file and message that go to the
 * share sheet. A capture spreads over several frames, and the `processing` flag tells when it is
 * done; tests look in the middle of it or wait for its end. The first scene paints coloured bands,
 * so that a few edge pixels reveal a shifted, cropped or flipped capture. The last one draws a
 * real slab, whose slanted edges show whether smoothing took place.
 */
#include "social/share/ShareMoment.h"

#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/canvas/UiGroup.h"
#include "platform/Files.h"
#include "platform/ShareSheet.h"
#include "social/SocialTypes.h"
#include "support/GuiHook.h"

namespace hoplark {
namespace {

enum class Hue { Red, Green, Blue, Other };

// One channel must be strong and the other two weak, so white, black and blends of two bands all
// count as Other.
Hue HueOf(Pixel pixel) {
    if (pixel.r > 200 && pixel.g < 60 && pixel.b < 60) return Hue::Red;
    if (pixel.g > 200 && pixel.r < 60 && pixel.b < 60) return Hue::Green;
    if (pixel.b > 200 && pixel.r < 60 && pixel.g < 60) return Hue::Blue;
    return Hue::Other;
}

/// A share button over a screen that the GUI paints in three bands: red and blue where a centred square must not
/// reach, green inside it.
class ShareMomentTest : public WorldTest {
protected:
    ShareMomentTest() { RegisterSocialTypes(TypeRegistry::Current()); }

    // The screen gets its size before the scene loads, and the bands are computed from the same
    // numbers.
    void Open(int width, int height, bool fullScreen, bool antiAliasing = false) {
        Screen::Resize(width, height);
        Load(fmt::format(R"([
            {{name: Eye, tag: MainCamera, Camera: {{Background: white}}}},
            {{name: Hud, Canvas: {{}}, UiGroup: {{}}}},
            {{name: Faded, Canvas: {{}}, UiGroup: {{Opacity: 0.4}}}},
            {{name: Frame, Canvas: {{}}, UiGroup: {{}}}},
            {{name: Sharing, SocialManager: {{}}}},
            {{name: Button, ShareMoment: {{fullScreen: {}, antiAliasing: {}, hideGroups: [Hud, Faded], overlay: Frame}}}}])",
                         fullScreen, antiAliasing));
        const float w = static_cast<float>(width), h = static_cast<float>(height), side = std::min(w, h);
        // At 1920 x 1080 the side is 1080, the square starts at x 420 and the blue band at 1500.
        // At 720 x 1280 the side is 720, the square starts at y 280 and the blue band at 1000. The
        // blue band keeps the full width and height and simply runs past the edge of the screen.
        const Rect middle{(w - side) / 2, (h - side) / 2, side, side};
        // The bands run across the longer side: red before the square, blue after it.
        const Rect after = w > h ? Rect{middle.x + side, 0, w, h} : Rect{0, middle.y + side, w, h};
        const auto red = std::make_shared<Texture>(Bitmap(1, 1, {255, 0, 0, 255}));
        const auto green = std::make_shared<Texture>(Bitmap(1, 1, {0, 255, 0, 255}));
        const auto blue = std::make_shared<Texture>(Bitmap(1, 1, {0, 0, 255, 255}));
        // Captured by value, because the hook is called in later frames when this function has
        // returned. Later drawing covers earlier: red fills all, then blue and green take their
        // parts.
        GuiHook::Add([=] {
            Gui::DrawTexture({0, 0, w, h}, red);
            Gui::DrawTexture(after, blue);
            Gui::DrawTexture(middle, green);
        });
        RunFrames();
    }

    ShareMoment& Moment() { return On<ShareMoment>("Button"); }
    float Opacity(std::string_view group) { return On<UiGroup>(group).Opacity; }

    void ShareAndFinish() {
        Moment().Share();
        // An ASSERT in a helper leaves only the helper, so the calling test goes on and checks the
        // picture for itself.
        ASSERT_TRUE(RunUntil([&] { return !Moment().processing; }, 1));
    }
};

TEST_F(ShareMomentTest, ASquareCaptureIsTheLargestCentredSquareOnWideAndTallScreens) {
    struct Case {
        int width, height;
        bool fullScreen;
        Vec2 expected;
    };
    // A square from a wide screen, a square from a tall one, and a wide screen in full.
    for (const Case& screen : {Case{1920, 1080, false, {1080, 1080}}, Case{720, 1280, false, {720, 720}},
                               Case{1920, 1080, true, {1920, 1080}}}) {
        SCOPED_TRACE(fmt::format("{}x{} full {}", screen.width, screen.height, screen.fullScreen));
        Open(screen.width, screen.height, screen.fullScreen);
        // Asks for the square even in the full-screen case: (1920 - 1080) / 2 = 420, and 0 on the
        // tall screen, which is cropped above and below instead.
        EXPECT_EQ(ShareMoment::CaptureArea(Screen::Size(), false).x, screen.width > screen.height ? 420 : 0);
        ShareAndFinish();
        const Asset<Texture> shot = Moment().screenshot;
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->Size(), screen.expected);
        const Bitmap& pixels = shot->Pixels();
        const int right = pixels.Width() - 1, top = pixels.Height() - 1;
        // The full picture has red at x 0 and blue at x 1919, while its middle column, 959, lies
        // within the square's 420 to 1500 and is green from bottom to top. A square must be green
        // on all four sides.
        const Hue edge = screen.fullScreen ? Hue::Red : Hue::Green;
        EXPECT_EQ(HueOf(pixels.At(0, top / 2)), edge) << "left edge";
        EXPECT_EQ(HueOf(pixels.At(right / 2, 0)), Hue::Green) << "bottom edge";
        EXPECT_EQ(HueOf(pixels.At(right / 2, top)), Hue::Green) << "top edge";
        EXPECT_EQ(HueOf(pixels.At(right, top / 2)), screen.fullScreen ? Hue::Blue : Hue::Green) << "right edge";
        EXPECT_EQ(pixels.At(right / 2, top / 2).a, 255);

        // The photo is kept as PNG data under the name that the sharing and the snapshots use.
        const std::string saved = Files::Read(platform.data.Join("HLMagicMoment.jpg"));
        // The escape ends after 89, because P is no hexadecimal digit.
        EXPECT_TRUE(saved.starts_with("\x89PNG"));
        const std::optional<Bitmap> decoded = Bitmap::Decode(saved);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Width(), pixels.Width());
        // PNG loses nothing, so the decoded pixel must be equal and not merely close.
        EXPECT_EQ(decoded->At(right / 2, top / 2), pixels.At(right / 2, top / 2));
    }
}

TEST_F(ShareMomentTest, HiddenGroupsComeBackAsTheyWereAndTheOverlayShowsOnlyInThePicture) {
    Open(1280, 720, true);
    EXPECT_EQ(Opacity("Frame"), 0) << "the overlay starts hidden";
    Moment().Share();
    // Lets the capture begin but not finish, so that the changed opacities can be seen.
    RunFrames();
    EXPECT_TRUE(Moment().processing);
    EXPECT_EQ(Opacity("Hud"), 0);
    EXPECT_EQ(Opacity("Faded"), 0);
    EXPECT_EQ(Opacity("Frame"), 1);
    // Kept in the order of `hideGroups`. Faded begins at 0.4 so that setting each group back to 1
    // would be caught.
    EXPECT_THAT(Moment().alphaValues, testing::ElementsAre(1, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return !Moment().processing; }, 1));
    EXPECT_EQ(Opacity("Hud"), 1);
    EXPECT_FLOAT_EQ(Opacity("Faded"), 0.4f);
    EXPECT_EQ(Opacity("Frame"), 0);
}

TEST_F(ShareMomentTest, TwoQuickPressesTakeOnePictureAndShareItOnce) {
    Open(1280, 720, true);
    Moment().Share();
    // The second press falls while the first capture is still being processed.
    RunFrames(2);
    Moment().Share();
    ASSERT_TRUE(RunUntil([&] { return !Moment().processing; }, 1));
    // Time for a second share to turn up, if the second press had started one.
    RunFrames(10);
    const std::vector<ShareSheet::Shared> shared = ShareSheet::Current().SharedFiles();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].path, platform.data.Join("HLMagicMoment.jpg").string());
    EXPECT_EQ(shared[0].text, "#HoplarkGame");

    ShareAndFinish();
    EXPECT_EQ(ShareSheet::Current().SharedFiles().size(), 2u) << "a press after the first capture shares again";
}

/// Pixels in the middle of the photo, clear of the strips at its sides, that are neither the slab's black nor the sky's
/// white: the slab's slanted edges, blended.
int BlendedPixels(const Bitmap& photo) {
    int blended = 0;
    // The middle three fifths each way: for 320 x 200 that is x 64 to 255 and y 40 to 159.
    for (int y = photo.Height() / 5; y < photo.Height() * 4 / 5; ++y) {
        for (int x = photo.Width() / 5; x < photo.Width() * 4 / 5; ++x) {
            // One channel is enough, as black, white and their blends have all channels equal.
            // Values within 24 of either end count as pure.
            const int grey = photo.At(x, y).g;
            if (grey > 24 && grey < 231) ++blended;
        }
    }
    return blended;
}

TEST_F(ShareMomentTest, SmoothingDrawsWhatTheScreenShowsAgainWithSmoothEdgesWhateverTheQuality) {
    // A tilted black slab on the sky; a red strip on the left that the photo hides, a blue frame on the right that
    // only the photo shows.
    Screen::Resize(320, 200);
    Load(R"([
        {name: Eye, tag: MainCamera, Camera: {Background: white}},
        {name: Slab, at: [0, 0, 4], turn: [0, 0, 30],
         MeshRenderer: {Model: {box: [1.2, 1.2, 0.1]}, Materials: {unlit: true, tint: black}}},
        {name: Hud, Canvas: {}, UiGroup: {}, children: [{name: Strip, UiRect: {Anchor: fill-left, Size: [300, 0]}, Image: {Tint: "#FF0000"}}]},
        {name: Frame, Canvas: {}, UiGroup: {},
         children: [{name: Border, UiRect: {Anchor: fill-right, Size: [300, 0]}, Image: {Tint: "#0000FF"}}]},
        {name: Sharing, SocialManager: {}},
        {name: Button, ShareMoment: {hideGroups: [Hud], overlay: Frame}}])");
    // With smoothing off on the screen, blended pixels in a photo can only come from the photo's
    // own drawing.
    Graphics::SetSmoothEdges(false);  // as the lowest quality has it
    RunFrames();

    // The plain photo comes first and sets the baseline: the slab's slanted edges give no blended
    // pixel at all until smoothing is asked for.
    for (const bool smoothed : {false, true}) {
        SCOPED_TRACE(smoothed ? "smoothed" : "as the screen shows it");
        Moment().antiAliasing = smoothed;
        ShareAndFinish();
        const Bitmap& photo = Moment().screenshot->Pixels();
        ASSERT_EQ(photo.Width(), 320);
        ASSERT_EQ(photo.Height(), 200);
        EXPECT_GT(photo.At(10, 100).r, 200) << "the hidden strip leaves the sky";
        // Green tells the white sky from the red strip, which would pass the check on red alone.
        EXPECT_GT(photo.At(10, 100).g, 200);
        EXPECT_EQ(HueOf(photo.At(310, 100)), Hue::Blue) << "the frame";
        EXPECT_LT(photo.At(160, 100).g, 24) << "the slab";
        if (smoothed) {
            EXPECT_GE(BlendedPixels(photo), 60) << "the slanted edges blend into the sky";
        } else {
            EXPECT_EQ(BlendedPixels(photo), 0);
        }
        EXPECT_FALSE(Moment().rend) << "made anew for each photo";
    }
    // After both photos the groups stand as before, so the smoothed way restores them as well.
    EXPECT_EQ(Opacity("Hud"), 1);
    EXPECT_EQ(Opacity("Frame"), 0);
}

}  // namespace
}  // namespace hoplark
