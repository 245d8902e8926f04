/*
 * Holds still pictures in front of a simulated camera and checks what the scanner reads, on which
 * thread the text arrives and that its decoding thread ends. The fixture loads a tracking engine
 * and a disabled scanner; a test enables the scanner, runs frames until a condition holds, then
 * looks at the collected texts or the scanner's counters. Decoding runs on a thread of its own in
 * real time, so tests wait for a counter or a text instead of a fixed number of frames. The last
 * tests take the scanner away while a large picture is in work.
 */
#include "social/qr/QRScanner.h"

#include <thread>

#include "engine/ar/TrackingEngine.h"
#include "engine/scene/Node.h"
#include "social/SocialTypes.h"
#include "support/CameraPictures.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

const std::string kLink = "https://qr.hoplark.com/?code=HL-WELC-0001";

/// A scanner beside a tracking engine whose camera shows what the test hands in.
class Scanning : public WorldTest {
protected:
    // The opener must be replaced before the tracker's Init, which opens the camera. Member
    // initialisers have already run here, so `feed` exists, and the lambda keeps its own shared
    // pointer to it.
    Scanning() {
        RegisterSocialTypes(TypeRegistry::Current());
        platform.camera.open = [feed = feed](std::string&) { return std::make_unique<SharedFeed>(feed); };
        Load(R"(
- {name: Tracker, TrackingEngine: {}}
- {name: Scanner, QRScanner: {Enabled: false}}
)");
        Tracker().Init();
        Scanner().AddScanResult(Named("Scanner"), [this](const std::string& text) {
            read.push_back(text);
            readOnMainThread = readOnMainThread && std::this_thread::get_id() == mainThread;
        });
        RunFrames();
    }

    static TrackingEngine& Tracker() { return On<TrackingEngine>("Tracker"); }
    static QRScanner& Scanner() { return On<QRScanner>("Scanner"); }

    /// Runs frames with the camera looking at `frame` anew in each, until the condition holds. The decoder rests in
    /// real time between frames, so each frame gives it a few milliseconds.
    [[nodiscard]] bool Showing(const CameraFrame& frame, const std::function<bool()>& condition, float seconds = 20) {
        return RunUntil(HeldUp(feed, frame, condition), seconds);
    }

    std::shared_ptr<FrameFeed> feed = std::make_shared<FrameFeed>();
    std::vector<std::string> read;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Sticky: one callback on another thread turns it false for the rest of the test.
    bool readOnMainThread = true;
};

CameraFrame Blank(int width = 320, int height = 240) {
    // One even grey leaves nothing to find. The cast comes before the product, so it is computed
    // as size_t.
    return CameraFrame::FromGrey(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 200), 0);
}

TEST_F(Scanning, ReadsACodeThatTheCameraSeesAndRaisesItOnTheMainThread) {
    // Tilt, turn, blur and noise make the card harder to read than a flat print.
    const CameraFrame card = Photograph(PrintedCode(kLink, dataFolder.Path()),
                                        {.tiltDegrees = 35, .turnDegrees = 12, .blurRadius = 1, .noise = 6});
    Scanner().SetEnabled(true);
    ASSERT_TRUE(Showing(card, [&] { return !read.empty(); }));
    EXPECT_EQ(read.front(), kLink);
    EXPECT_TRUE(readOnMainThread);
}

TEST_F(Scanning, AStillPictureIsReadThoughTheCameraGivesItOnceBeforeTheScannerAsks) {
    // Pushed once and never again, so the text can only come from a picture that was kept from
    // before the scanner was enabled.
    feed->Push(Photograph(PrintedCode(kLink, dataFolder.Path()), {.tiltDegrees = 20}));
    RunFrames(10);
    Scanner().SetEnabled(true);
    // Showing() would hand in the picture anew in each frame and defeat the test, so the pause for
    // the decoder is made here by hand.
    ASSERT_TRUE(RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !read.empty();
    }));
    EXPECT_EQ(read.front(), kLink);
}

TEST_F(Scanning, ACameraOpenedAgainIsAskedForGreyFramesAgain) {
    Scanner().SetEnabled(true);
    // A decoded blank proves that frames reached the scanner from the first opening, before the
    // camera is closed and opened again.
    ASSERT_TRUE(Showing(Blank(), [] { return Scanner().FramesDecoded() >= 1; }));
    Tracker().Deinit();
    Tracker().Init();
    ASSERT_TRUE(Showing(Photograph(PrintedCode(kLink, dataFolder.Path()), {}), [&] { return !read.empty(); }));
}

TEST_F(Scanning, NothingIsRaisedWhileTheScannerIsOffOrTheCameraShowsNoCode) {
    const CameraFrame card = Photograph(PrintedCode(kLink, dataFolder.Path()), {});
    // The card is readable, so the wait has to run out its one second while the scanner is off.
    EXPECT_FALSE(Showing(
        card, [&] { return !read.empty(); }, 1));
    Scanner().SetEnabled(true);
    // Three decoded blanks show that the decoder did look; an empty `read` would otherwise prove
    // nothing.
    ASSERT_TRUE(Showing(Blank(), [] { return Scanner().FramesDecoded() >= 3; }));
    EXPECT_THAT(read, testing::IsEmpty());
}

TEST_F(Scanning, DisablingWhileTheDecoderRestsReturnsOnlyOnceItsThreadHasEnded) {
    Scanner().SetEnabled(true);
    ASSERT_TRUE(Showing(Blank(), [] { return Scanner().FramesDecoded() >= 1; }));
    // The decoder now rests before it looks at the next frame.
    ASSERT_TRUE(Scanner().IsDecoding());
    // No frame runs between this call and the checks, so the thread must have ended by the time
    // the call returns.
    Scanner().SetEnabled(false);
    EXPECT_FALSE(Scanner().IsDecoding());
    EXPECT_EQ(QRScanner::LiveDecoders(), 0);
}

TEST_F(Scanning, EnablingTwiceStartsOneThreadAndEnablingAgainStartsANewOne) {
    Scanner().SetEnabled(true);
    Scanner().SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(QRScanner::LiveDecoders(), 1);
    EXPECT_EQ(Scanner().ThreadsStarted(), 1);

    // Off and on with no frame between: the live count is back at 1 while the started count goes
    // from 1 to 2, which tells a new thread from the old one.
    Scanner().SetEnabled(false);
    Scanner().SetEnabled(true);
    EXPECT_EQ(QRScanner::LiveDecoders(), 1);
    EXPECT_EQ(Scanner().ThreadsStarted(), 2);
    const CameraFrame card = Photograph(PrintedCode(kLink, dataFolder.Path()), {});
    ASSERT_TRUE(Showing(card, [&] { return !read.empty(); }));
}

/// A large frame with no code keeps the decoder busy for a while.
CameraFrame Busy() {
    std::vector<uint8_t> grey(static_cast<size_t>(3000) * 3000);
    uint32_t state = 1;
    // Noise from a fixed seed, the same in each run. Unsigned arithmetic wraps by definition, and
    // the top byte is kept: the first state is 1015568748, which gives the value 60.
    for (uint8_t& value : grey) value = static_cast<uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    return CameraFrame::FromGrey(3000, 3000, std::move(grey), 0);
}

/// How a scanner can go while its thread decodes.
enum class Going { Destroyed, Unloaded, Quit };

class ScannerGoing : public Scanning, public testing::WithParamInterface<Going> {};

TEST_P(ScannerGoing, WhileItDecodesItsThreadIsJoined) {
    Scanner().SetEnabled(true);
    // Waits for a frame handed over, not for one decoded, so that the scanner goes while the
    // picture may still be in work.
    ASSERT_TRUE(Showing(Busy(), [] { return Scanner().FramesHanded() >= 1; }));
    switch (GetParam()) {
        case Going::Destroyed:
            Named("Scanner").Destroy();
            RunFrames();
            break;
        case Going::Unloaded:
            Load("- {name: Other}", "Elsewhere");
            RunFrames();
            break;
        // Unlike the other two ways, quitting is checked without running a frame afterwards.
        case Going::Quit: world.Quit(); break;
    }
    // Asked of the class, because the scanner itself may be gone by now.
    EXPECT_EQ(QRScanner::LiveDecoders(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ScannerGoing, testing::Values(Going::Destroyed, Going::Unloaded, Going::Quit));

}  // namespace
}  // namespace hoplark
