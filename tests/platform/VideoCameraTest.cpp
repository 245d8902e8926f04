/*
 * Opens VideoCamera on still pictures, a short film, unreadable files, a caller's own source and
 * no file at all, and checks the frames or the reason for failure. Stills must be ready as soon as
 * Open returns and add no thread, while a film delivers frames over time and marks itself as work
 * in a BusyCount. A frame holds its grey rows from the top down and its colour rows from the
 * bottom up, so the helpers check both ways round.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "platform/camera/VideoCamera.h"

namespace hoplark {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Steps from the running program's folder to its parent and into the generated pictures there, so
// the working directory does not matter.
std::filesystem::path RenderedPicture(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "generated/pictures" / name;
}

/// White above, black below: a frame turned upside down shows at once.
Bitmap WhiteOverBlack(int width, int height) {
    Bitmap picture(width, height, {0, 0, 0, 255});
    // Bitmap rows count from the bottom, so the rows from height / 2 upwards are the upper half.
    for (int y = height / 2; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.At(x, y) = {255, 255, 255, 255};
    }
    return picture;
}

void ExpectWhiteOverBlack(const CameraFrame& frame) {
    // Keeps the sampled rows, the second from the top and the second from the bottom, in different
    // halves. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_GT(frame.Height, 4);
    // Grey is one byte a pixel, row after row without padding.
    const auto grey = [&](int x, int fromTop) { return frame.Grey[size_t(fromTop) * frame.Width + x]; };
    EXPECT_GT(grey(frame.Width / 2, 1), 200) << "the grey rows run from the top down";
    EXPECT_LT(grey(frame.Width / 2, frame.Height - 2), 50);
    // Height - 2 counted from the bottom is the row the first grey check read as 1 from the top.
    // The rows at the very edge are avoided, as JPEG and scaling may blur them.
    EXPECT_GT(frame.Colour.At(frame.Width / 2, frame.Height - 2).r, 200) << "the colour rows from the bottom up";
    EXPECT_LT(frame.Colour.At(frame.Width / 2, 1).r, 50);
}

/// The newest frame once its number reaches `number`, or nothing after a few seconds.
std::shared_ptr<const CameraFrame> WaitForFrame(const CameraSource& camera, int64_t number) {
    for (auto give_up = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < give_up;) {
        // Accepts a later frame too, since the camera may move on by more than one between two
        // looks.
        if (auto frame = camera.Latest(); frame && frame->Number >= number) return frame;
        std::this_thread::sleep_for(5ms);
    }
    return nullptr;
}

/// The threads of this process; a still picture adds none.
int Threads() {
    // Linux lists one directory for each thread in /proc/self/task.
    return static_cast<int>(std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task")));
}

TEST(VideoCameraTest, APictureIsOneFrameThatIsThereAtOnceAndStaysWithNoThread) {
    TempFolder folder;
    const Bitmap wall = WhiteOverBlack(64, 48);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The game's own photos are PNG data under a JPEG name: what the bytes hold counts, not the name.
    for (const Case& c : std::vector<Case>{
             {"wall.png", wall.EncodePng()}, {"wall.jpg", wall.EncodeJpeg()}, {"photo.jpg", wall.EncodePng()}}) {
        SCOPED_TRACE(c.name);
        Files::Replace(folder / c.name, c.bytes);
        // Counted before opening, so a thread started by Open would show in the comparison below.
        const int threads = Threads();
        // Declared before the camera, which is given its address, so that it is destroyed after
        // it.
        BusyCount busy;
        std::string failure;
        const std::unique_ptr<CameraSource> camera =
            VideoCamera::Open({.file = folder / c.name, .busy = &busy}, failure);
        ASSERT_TRUE(camera) << failure;
        // Asked for once, without waiting: a picture decoded later would fail here.
        const std::shared_ptr<const CameraFrame> first = camera->Latest();
        ASSERT_TRUE(first) << "a picture is there at once";
        EXPECT_EQ(first->Number, 1);
        EXPECT_EQ(first->Width, 64);
        EXPECT_EQ(first->Height, 48);
        ExpectWhiteOverBlack(*first);
        EXPECT_EQ(Threads(), threads);
        EXPECT_FALSE(busy.IsBusy()) << "a still keeps no clock waiting";
        std::this_thread::sleep_for(50ms);
        // Compares the pointers, not the pixels: the same frame object must still be there after
        // the pause.
        EXPECT_EQ(camera->Latest(), first);
        EXPECT_EQ(camera->Failure(), "");
    }
}

TEST(VideoCameraTest, AWidePictureIsScaledDownToTheCamerasWidth) {
    TempFolder folder;
    // At a width of 1280 the height becomes 100 x 1280 / 2000 = 64.
    Files::Replace(folder / "banner.png", WhiteOverBlack(2000, 100).EncodePng());
    const int threads = Threads();
    std::string failure;
    const std::unique_ptr<CameraSource> camera = VideoCamera::Open({.file = folder / "banner.png"}, failure);
    ASSERT_TRUE(camera) << failure;
    const std::shared_ptr<const CameraFrame> frame = camera->Latest();
    ASSERT_TRUE(frame) << "a picture is there at once, whatever its size";
    EXPECT_EQ(frame->Width, 1280);
    EXPECT_EQ(frame->Height, 64);
    ExpectWhiteOverBlack(*frame);
    EXPECT_EQ(Threads(), threads);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(camera->Latest(), frame) << "a still stays one frame";
    EXPECT_EQ(camera->Failure(), "");
}

TEST(VideoCameraTest, AFilmPlaysAtItsOwnPaceAndStartsAgainAtItsEnd) {
    TempFolder folder;
    const std::filesystem::path film = folder / "poster.mp4";
    // Ten frames at twenty a second: a film of half a second, made by an encoder that is not ours.
    const std::string command =
        fmt::format("ffmpeg -loglevel error -y -loop 1 -i '{}' -vf scale=320:-2,format=yuv420p -r 20 -frames:v 10 '{}'",
                    RenderedPicture("ar/HoplarkPoster.png").string(), film.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // Taken before opening, so the time measured below cannot come out shorter than the playing
    // time.
    const auto start = std::chrono::steady_clock::now();
    BusyCount busy;
    std::string failure;
    std::unique_ptr<CameraSource> camera = VideoCamera::Open({.file = film, .busy = &busy}, failure);
    ASSERT_TRUE(camera) << failure;
    // A clock that runs ahead of real time would pass the film by, so the film counts as work while it plays.
    EXPECT_TRUE(busy.IsBusy());
    const std::shared_ptr<const CameraFrame> first = WaitForFrame(*camera, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width, 320);
    // An upright A4 shape, 320 x 1.414 = 452.5, brought to an even number.
    EXPECT_EQ(first->Height, 452);

    // Above the poster's navy border lies a cream margin, which tells which way is up.
    const auto grey = [&](int x, int fromTop) { return int(first->Grey[size_t(fromTop) * first->Width + x]); };
    EXPECT_GT(grey(160, 2), 200) << "the cream margin above the poster";
    // Height - 3 from the bottom is the same row as 2 from the top.
    EXPECT_GT(first->Colour.At(160, first->Height - 3).r, 200) << "and in colour, counted from the bottom";

    // Numbers go on counting across the restart, so frame 15 of a ten-frame film belongs to its
    // second round.
    const std::shared_ptr<const CameraFrame> looped = WaitForFrame(*camera, 15);
    ASSERT_TRUE(looped) << "after its tenth frame the film starts again";
    // Frame 15 comes 14 steps of 50 ms after the first, 700 ms in all; the bound leaves one step
    // of slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 650ms) << "fifteen frames at twenty a second";
    EXPECT_EQ(camera->Failure(), "");
    EXPECT_TRUE(busy.IsBusy());
    // Destroying the camera must give back its mark in `busy`.
    camera.reset();
    EXPECT_FALSE(busy.IsBusy()) << "a closed film is no work";
}

TEST(VideoCameraTest, WhatCannotBeReadIsRefusedWithTheReason) {
    TempFolder folder;
    Files::Replace(folder / "noise.mp4", std::string(4000, '\x5a'));
    Files::Replace(folder / "noise.png", std::string(4000, '\x5a'));
    // Begins as a real JPEG but breaks off after 200 bytes, so recognising the format is not
    // enough to accept it.
    Files::Replace(folder / "cut.jpg", WhiteOverBlack(64, 48).EncodeJpeg().substr(0, 200));
    struct Case {
        std::filesystem::path file;
        std::string why;
    };
    // The reason has to name the file, whether it is missing, noise or cut short.
    for (const Case& c : std::vector<Case>{{folder / "missing.png", "missing.png"},
                                           {folder / "noise.mp4", "noise.mp4"},
                                           {folder / "noise.png", "noise.png"},
                                           {folder / "cut.jpg", "cut.jpg"}}) {
        std::string failure;
        EXPECT_FALSE(VideoCamera::Open({.file = c.file}, failure));
        EXPECT_THAT(failure, HasSubstr(c.why));
    }
}

TEST(VideoCameraTest, ACameraHandedInByCodeIsUsedAsItIs) {
    std::string failure;
    const std::unique_ptr<CameraSource> camera =
        VideoCamera::Open({.file = "ignored.png",
                           .open = [](std::string& why) -> std::unique_ptr<CameraSource> {
                               why = "none here";
                               return nullptr;
                           }},
                          failure);
    EXPECT_FALSE(camera);
    EXPECT_EQ(failure, "none here");
}

TEST(VideoCameraTest, WithoutAVideoDeviceThereIsNoCamera) {
    std::error_code error;
    for (int index = 0; index < 10; ++index) {
        // The error_code form does not throw if a path cannot be examined. With a device present,
        // Open might succeed, so the test is skipped.
        if (std::filesystem::exists(fmt::format("/dev/video{}", index), error)) GTEST_SKIP() << "this machine has one";
    }
    std::string failure;
    // With neither a file nor a function given, Open looks for a device.
    EXPECT_FALSE(VideoCamera::Open({}, failure));
    EXPECT_EQ(failure, "no camera was found");
}

}  // namespace
}  // namespace hoplark
