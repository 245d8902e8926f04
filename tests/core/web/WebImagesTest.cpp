/*
 * Checks the components that fetch pictures over the web, against a local TestWebServer. The
 * fixture serves a red and a blue picture; a test then loads a scene or calls the grabber
 * directly, changes what the server answers or stops it, and looks at the pixels that arrive. Size
 * and colour differ between the two pictures, so the pixels tell which one was shown, and the
 * state tells whether it came from the server or from a kept copy.
 */
#include "core/CoreTest.h"
#include "core/web/GetImageInformation.h"
#include "core/web/LoadWebImage.h"
#include "core/web/LoadWebImageCanvas.h"
#include "core/web/LoadWebImageGrabber.h"
#include "platform/http/Url.h"
#include "support/FailingDisk.h"
#include "support/TestWebServer.h"

namespace hoplark {
namespace {

using namespace testing;
using enum LoadWebImage::LoadState;

class WebImagesTest : public CoreTest {
protected:
    using Shown = std::pair<LoadWebImage::LoadState, Bitmap>;

    // Both pictures have the file name Device.profile and differ in the directory, so copies kept
    // by file name alone would get mixed up.
    WebImagesTest() {
        platform.http.SetExtraCaFile(server.CaFile());
        server.Serve("/north/Device.profile", {.body = red.EncodePng()});
        server.Serve("/south/Device.profile", {.body = blue.EncodePng()});
    }

    /// What a poster in a new scene ends up with.
    Shown Poster(const std::string& link) {
        Load(fmt::format("[{{name: Poster, MeshRenderer: {{Materials: [{{}}]}}, LoadWebImage: {{Url: '{}'}}}}]", link));
        EXPECT_TRUE(RunUntil([] { return On<LoadWebImage>("Poster").GetState() != Loading; }));
        const Asset<Texture> picture = On<MeshRenderer>("Poster").SharedMaterial()->Picture;
        return {On<LoadWebImage>("Poster").GetState(), picture ? picture->Pixels() : Bitmap()};
    }

    TestWebServer server;
    const Bitmap red{2, 3, {255, 0, 0, 255}};
    const Bitmap blue{3, 2, {0, 0, 255, 255}};
    const std::string north = server.Url("/north/Device.profile");
    const std::string south = server.Url("/south/Device.profile");
};

TEST_F(WebImagesTest, EachPictureIsStillThereWhenItsServerIsGone) {
    // Asked for by http: here and by https: further down; the copy made now has to be found under
    // both spellings.
    EXPECT_EQ(Poster(Strings::Replace(north, "https:", "http:")), Shown(LoadedOnline, red));
    EXPECT_EQ(Poster(south), Shown(LoadedOnline, blue));
    EXPECT_THAT(Files::List(dataFolder.Path()), IsEmpty()) << "nothing lies beside the profile";

    // A page in place of a picture must neither be shown nor replace the kept copy.
    server.Serve("/north/Device.profile", {.body = "<html>Please sign in</html>"});
    EXPECT_EQ(Poster(north), Shown(LoadedLocal, red));

    server.Stop();
    EXPECT_EQ(Poster(north), Shown(LoadedLocal, red));
    EXPECT_EQ(Poster(south), Shown(LoadedLocal, blue));
}

TEST_F(WebImagesTest, AnUnusableLinkEndsInNothingButAFailingDiskDoesNot) {
    Files::Replace(dataFolder / "private.png", red.EncodePng());
    // The last link names a real picture on the disk, so it is refused for being a file link and
    // not for a missing file.
    for (const std::string& link :
         {std::string(), std::string("nonsense"), server.Url("/none"), Url::OfFile(dataFolder / "private.png")}) {
        EXPECT_EQ(Poster(link), Shown(LoadedNothing, {})) << link;
    }
    const FailingDisk disk(1, FailingDisk::Then::StaysDown);
    EXPECT_EQ(Poster(north), Shown(LoadedOnline, red));
}

TEST_F(WebImagesTest, TheGrabberGivesUpOnAServerThatNeverAnswers) {
    Asset<Texture> picture;
    const auto start = std::chrono::steady_clock::now();
    server.Serve("/slow.png", {.hangs = true});
    // The call blocks until it gives up, so the picture can be checked without running frames. The
    // bound of three longest waits is on real time.
    LoadWebImageGrabber().GetTextureViaUrl(server.Url("/slow.png"), picture);
    EXPECT_FALSE(picture);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3 * LoadWebImageGrabber::kLongestWait);
}

TEST_F(WebImagesTest, ASharedMaterialGetsItsOwnPictureBack) {
    const auto material = std::make_shared<Material>();
    // Held by the test too, so the last check compares the very same object and not just equal
    // pixels.
    const auto own = material->Picture = std::make_shared<Texture>(blue);
    const Ref<LoadWebImage> loader = Node::Create("Poster")->Attach<LoadWebImage>();
    loader->Url = north;
    loader->material = material;
    ASSERT_TRUE(RunUntil([&] { return material->Picture->Pixels() == red; }));
    loader->DestroyNow();
    EXPECT_EQ(material->Picture, own);
}

TEST_F(WebImagesTest, TheGrabberHasItsCopyBeforeItReturns) {
    Asset<Texture> online, offline;
    LoadWebImageGrabber().GetTextureViaUrl(north, online);
    // No frame runs between the two calls, so the second can be answered only by a copy that was
    // on hand when the first returned.
    server.Stop();
    LoadWebImageGrabber().GetTextureViaUrl(north, offline);
    ASSERT_TRUE(online && offline);
    EXPECT_EQ(offline->Pixels(), red);
}

TEST_F(WebImagesTest, OnlyATextureFallsBackOnTheLastOneGrabbed) {
    LoadWebImageGrabber grabber;
    Asset<Texture> texture, sprite;
    grabber.GetTextureViaUrl(north, texture);
    grabber.GetSpriteViaUrl(south, sprite);
    // An empty link leaves the blue sprite in place, while a link without a picture behind it
    // clears the sprite and still leaves a texture.
    grabber.GetSpriteViaUrl("", sprite);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Pixels(), blue);
    grabber.GetTextureViaUrl(server.Url("/none"), texture);
    grabber.GetSpriteViaUrl(server.Url("/none"), sprite);
    EXPECT_TRUE(texture && !sprite);
}

TEST_F(WebImagesTest, AnImageTriesAtEachShowingUntilItHasAPictureAndKeepsACopy) {
    const std::string scene = "- {name: Ad, Image: {}, LoadWebImageCanvas: {Url: '" + server.Url("/ad") + "'}}";
    const auto showAgain = [] {
        Named("Ad").SetActive(false);
        Named("Ad").SetActive(true);
    };
    const auto completed = [] { return On<LoadWebImageCanvas>("Ad").isCompleted; };
    Load(scene);
    // Waits for the failure before the picture is served; otherwise the first try could succeed
    // and the second showing would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return log.Text().find("/ad: Error: ") != std::string::npos; }));
    server.Serve("/ad", {.body = red.EncodePng()});
    showAgain();
    ASSERT_TRUE(RunUntil(completed));
    server.Serve("/ad", {.body = blue.EncodePng()});
    showAgain();
    // Runs out the half second: a completed image does not ask again, so the blue picture must not
    // turn up.
    EXPECT_FALSE(RunUntil([&] { return On<Image>("Ad").Picture->Pixels() == blue; }, 0.5f));

    server.Stop();
    Load(scene);
    ASSERT_TRUE(RunUntil(completed));
    EXPECT_EQ(On<Image>("Ad").Picture->Pixels(), red);

    Load(R"(
- {name: NoLink, Image: {}, LoadWebImageCanvas: {Url: ''}}
- {name: NoImage, LoadWebImageCanvas: {canvasImageType: rawImage}})");
    EXPECT_THAT(log.Text(), AllOf(HasSubstr("Please provide a valid URL"), HasSubstr("No RawImage available")));
}

TEST_F(WebImagesTest, AnImageCopiesFromAnotherOnlyWhatItIsToldTo) {
    Load(R"(
- {name: Source, Image: {Picture: icons/up, Tint: "#FF0000 50%", Radius: 9}}
- {name: Hue, Image: {}, GetImageInformation: {ParentImage: Source, GetColor: true, GetMaterial: true}}
- name: Shape
  Image: {}
  GetImageInformation: {ParentImage: Source, GetSourceImage: true, GetAlpha: true, GetEnabled: true})");
    const Image &hue = On<Image>("Hue"), &shape = On<Image>("Shape");
    RunFrames();
    On<Image>("Source").SetEnabled(false);
    RunFrames();
    // Source is red at half opacity. Hue takes the colour but keeps its own alpha of 1; Shape
    // keeps its white and takes the alpha of 0.5.
    EXPECT_EQ(hue.Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(shape.Tint, (Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(hue.Radius == 9 && !hue.Picture && hue.IsEnabled());
    EXPECT_TRUE(shape.Radius == 0 && shape.Picture && !shape.IsEnabled());
}

}  // namespace
}  // namespace hoplark
