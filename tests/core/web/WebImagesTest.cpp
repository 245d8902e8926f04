#include "core/CoreTest.h"
#include "core/web/LoadWebImage.h"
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
    EXPECT_EQ(Poster(Strings::Replace(north, "https:", "http:")), Shown(LoadedOnline, red));
    EXPECT_EQ(Poster(south), Shown(LoadedOnline, blue));
    EXPECT_THAT(Files::List(dataFolder.Path()), IsEmpty()) << "nothing lies beside the profile";

    server.Serve("/north/Device.profile", {.body = "<html>Please sign in</html>"});
    EXPECT_EQ(Poster(north), Shown(LoadedLocal, red));

    server.Stop();
    EXPECT_EQ(Poster(north), Shown(LoadedLocal, red));
    EXPECT_EQ(Poster(south), Shown(LoadedLocal, blue));
}

TEST_F(WebImagesTest, AnUnusableLinkEndsInNothingButAFailingDiskDoesNot) {
    Files::Replace(dataFolder / "private.png", red.EncodePng());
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
    LoadWebImageGrabber().GetTextureViaUrl(server.Url("/slow.png"), picture);
    EXPECT_FALSE(picture);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3 * LoadWebImageGrabber::kLongestWait);
}

TEST_F(WebImagesTest, ASharedMaterialGetsItsOwnPictureBack) {
    const auto material = std::make_shared<Material>();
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
    server.Stop();
    LoadWebImageGrabber().GetTextureViaUrl(north, offline);
    ASSERT_TRUE(online && offline);
    EXPECT_EQ(offline->Pixels(), red);
}

}  // namespace
}  // namespace hoplark
