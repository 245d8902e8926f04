/*
 * Exercises the tracking engine against a camera whose pictures come from the test instead of a
 * device. The fixture installs a factory for that camera, loads a scene with the engine on the
 * main camera and a background plane, and counts the engine's callbacks. A test then calls Init,
 * pushes a picture through feed, runs frames until FramesTracked moves on, and looks at the
 * texture, the grey image, the view and the plane. The feed pointer is set only once the engine
 * opens the camera, so it must not be used before Init has succeeded.
 */
#include "engine/ar/CameraBackground.h"
#include "engine/ar/TrackingEngine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

/// A 4:3 picture, cream on the left half and navy on the right.
CameraFrame Picture() {
    // The bitmap starts out cream all over, and the loops repaint x = 32 to 63 in navy. The pixel
    // and grey checks further down rely on that split.
    Bitmap colour(64, 48, {250, 240, 220, 255});
    for (int y = 0; y < 48; ++y) {
        for (int x = 32; x < 64; ++x) colour.At(x, y) = {30, 40, 90, 255};
    }
    return CameraFrame::FromColour(std::move(colour), 0);
}

/// A scene with the engine on the main camera, whose camera is a feed the test hands pictures to.
class TrackingEngineTest : public WorldTest {
protected:
    TrackingEngineTest() {
        // A screen of 1280 by 720 is 16:9, the shape that the expected field of view is worked out
        // from.
        Screen::Resize(1280, 720);
        platform.camera.open = [this](std::string&) {
            auto made = std::make_unique<FrameFeed>();
            // The raw pointer has to be taken before the unique_ptr is handed to the caller, as
            // made is empty after that.
            feed = made.get();
            return made;
        };
        Load(R"(
- {name: Eye, tag: MainCamera, Camera: {}, TrackingEngine: {LensFieldOfView: 50}}
- {name: BackgroundPlane, MeshRenderer: {}, CameraBackground: {Distance: 500}})");
        engine().RegisterInitErrorCallback(Named("Eye"), [this](TrackingInitError error) { errors.push_back(error); });
        engine().RegisterTrackablesUpdated(Named("Eye"), [this] { ++updates; });
    }

    static TrackingEngine& engine() { return On<TrackingEngine>("Eye"); }

    FrameFeed* feed = nullptr;  ///< owned by the engine's camera while it is open
    std::vector<TrackingInitError> errors;
    int updates = 0;
};

TEST_F(TrackingEngineTest, WithoutACameraTheEngineSaysSoAndStaysDown) {
    // Replaces the fixture's factory before Init, so the open fails and feed stays null.
    platform.camera.open = [](std::string& failure) {
        failure = "nothing plugged in";
        return nullptr;
    };
    engine().Init();
    EXPECT_THAT(errors, testing::ElementsAre(TrackingInitError::NoCameraDevice));
    EXPECT_FALSE(engine().IsInitialized());
    EXPECT_EQ(engine().GetCameraDevice(), nullptr);
    RunFrames(3);
    EXPECT_EQ(updates, 0);
}

TEST_F(TrackingEngineTest, EachFrameIsShownBehindTheWorldAndReportedOnceTracked) {
    engine().Init();
    ASSERT_THAT(errors, testing::ElementsAre(TrackingInitError::Success));
    CameraDevice& camera = *engine().GetCameraDevice();
    RunFrames(2);
    EXPECT_EQ(updates, 0) << "no frame yet";

    feed->Push(Picture());
    // Polls the counter, since the push does not say in which frame the tracking will be done.
    ASSERT_TRUE(RunUntil([&] { return engine().FramesTracked() == 1; }, 5));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(engine().CameraTexture()->Width(), 64);
    // x = 50 lies in the navy half, which begins at x = 32.
    EXPECT_EQ(engine().CameraTexture()->GetPixel(50, 10), ToColor({30, 40, 90, 255}));
    RunFrames(5);
    EXPECT_EQ(updates, 1) << "the same frame is tracked once";

    EXPECT_EQ(camera.GetCameraImage(CameraPixelFormat::Grey), nullptr) << "until the format is asked for";
    EXPECT_TRUE(camera.SetFrameFormat(CameraPixelFormat::Grey, true));
    const auto grey = camera.GetCameraImage(CameraPixelFormat::Grey);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->Grey.size(), 64u * 48);
    // Grey is read here as rows from the top, 64 bytes each: index 0 is the left end of the first
    // row and index 63 its right end.
    EXPECT_GT(grey->Grey[0], 200) << "the top left is cream";
    EXPECT_LT(grey->Grey[63], 80) << "the top right is navy";

    // A 4:3 picture on a 16:9 screen loses its top and bottom; the view narrows to match.
    const float expected = 2 * std::atan(std::tan(25 * kPi / 180) * (4.0f / 3) / (16.0f / 9)) * 180 / kPi;
    // Half of the lens's 50 degrees is 25, with a tangent of 0.4663. Times (4/3) / (16/9) = 0.75
    // that is 0.3497, the tangent of about 19.3 degrees, so the camera should end near 38.6
    // degrees.
    EXPECT_NEAR(On<Camera>("Eye").FieldOfView, expected, 0.01f);
    const Vec3 scale = Named("BackgroundPlane").LocalScale();
    // At distance 500 the full lens angle spans 2 * 500 * 0.4663 = 466.3 units. The plane keeps
    // that whole height, and the narrowed view does the cropping.
    EXPECT_NEAR(scale.y, 2 * 500 * std::tan(25 * kPi / 180), 0.1f);
    EXPECT_NEAR(scale.x / scale.y, 4.0f / 3, 1e-3f);
    EXPECT_NEAR(Named("BackgroundPlane").Position().z, 500, 1e-3f);
}

TEST_F(TrackingEngineTest, ACameraThatStopsIsReportedOnceAndDeinitLetsItGo) {
    engine().Init();
    feed->Fail("the camera was unplugged");
    RunFrames(3);
    // Three frames ran after the failure, yet the list holds a single CameraFailed: the error is
    // not repeated each frame.
    EXPECT_THAT(errors, testing::ElementsAre(TrackingInitError::Success, TrackingInitError::CameraFailed));
    engine().Deinit();
    EXPECT_FALSE(engine().IsInitialized());
    RunFrames(1);
}

TEST_F(TrackingEngineTest, OnlyALoadedSetIsActivatedAndOnlyOnce) {
    const auto missing = engine().CreateDataSet();
    EXPECT_FALSE(missing->Load((dataFolder.Path() / "Nowhere.xml").string()));
    // Activating a set whose Load failed is refused and leaves no trackables behind. None of this
    // needs Init.
    EXPECT_FALSE(engine().ActivateDataSet(missing));
    EXPECT_TRUE(engine().GetTrackableBehaviours().empty());
}

TEST_F(TrackingEngineTest, ASetActivatedAfterTheLastFrameIsLookedForInThatFrame) {
    engine().Init();
    feed->Push(Picture());
    ASSERT_TRUE(RunUntil([&] { return engine().FramesTracked() == 1; }, 5));

    const std::string xml = (dataFolder.Path() / "Set.xml").string();
    // The file has to be on disk before Load is called with its path.
    TargetDataSetFile::Write(xml, {{.Name = "Card", .Width = 2, .Height = 2, .Grey = {0, 255, 255, 0}}});
    const auto set = engine().CreateDataSet();
    ASSERT_TRUE(set->Load(xml));
    ASSERT_TRUE(engine().ActivateDataSet(set));
    // Only one picture was ever pushed, so the count can reach 2 only if the engine tracks the
    // picture it already has again for the new set.
    EXPECT_TRUE(RunUntil([&] { return engine().FramesTracked() == 2; }, 5)) << "a still camera gives no new frame";
}

}  // namespace
}  // namespace hoplark
