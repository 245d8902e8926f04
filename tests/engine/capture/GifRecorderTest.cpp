/*
 * Checks a recorder that keeps the last moments of a camera's picture in memory and writes them to
 * a GIF on request. Record starts the buffering, Save hands the buffered frames to a writer
 * thread, and OnFileSaved reports from that thread with the id that Save returned. What the
 * callback collects is therefore shared under a mutex. The finished file is also read back where a
 * film reader is installed.
 */
#include "engine/capture/GifRecorder.h"

#include <thread>

#include "platform/Files.h"
#include "support/FilmProbe.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

struct GifRecorderTest : WorldTest {
    GifRecorder& Recorder() { return On<GifRecorder>("Eye"); }
};

TEST_F(GifRecorderTest, KeepsTheLastSecondsSmallAndWritesThemAwayFromTheMainThread) {
    // A buffer of 0.5 seconds at 10 frames per second holds 5 frames, the count expected in the
    // rest of the test.
    Load(R"([{name: Eye, Camera: {Background: coral},
              GifRecorder: {Width: 16, Height: 8, FramesPerSecond: 10, BufferSize: 0.5, Folder: films}}])");
    RunSeconds(1);
    EXPECT_EQ(Recorder().BufferedFrames(), 0) << "it waits to be asked";
    Recorder().Record();
    RunSeconds(2);
    EXPECT_EQ(Recorder().BufferedFrames(), 5) << "older frames drop out";

    // The writer's thread may outlive a failed check, so what it reports to outlives the test's frame.
    struct Reports {
        std::mutex mutex;
        std::vector<std::pair<int, std::string>> list;
        // The thread each report came from, in the same order as list, so the two can be compared
        // by index.
        std::vector<std::thread::id> writers;
    };
    const auto shared = std::make_shared<Reports>();
    std::mutex& mutex = shared->mutex;
    std::vector<std::pair<int, std::string>>& reports = shared->list;
    // Set before the first Save, so no report can be missed. It runs on the writer's thread, hence
    // the lock.
    Recorder().OnFileSaved = [shared](int id, const std::string& path) {
        const std::scoped_lock lock(shared->mutex);
        shared->list.emplace_back(id, path);
        shared->writers.push_back(std::this_thread::get_id());
    };
    // Ids count up from 1 and come back in the callback, which lets a caller match a file to its
    // request.
    EXPECT_EQ(Recorder().Save(), 1);
    RunSeconds(0.3f);
    EXPECT_EQ(Recorder().BufferedFrames(), 5) << "it goes on buffering while the file is written";
    EXPECT_EQ(Recorder().Save(), 2);
    ASSERT_TRUE(RunUntil([&] {
        // The lock is taken anew for each check and let go between them. Held across the wait, it
        // would block the callback that the wait depends on.
        const std::scoped_lock lock(mutex);
        return reports.size() == 2;
    }));

    const std::scoped_lock lock(mutex);
    // However many saves are asked for, one thread writes them, in turn: no finished threads pile up.
    EXPECT_EQ(reports[0].first, 1);
    EXPECT_EQ(reports[1].first, 2);
    EXPECT_EQ(shared->writers[0], shared->writers[1]);
    EXPECT_NE(shared->writers[0], std::this_thread::get_id());
    // The two saves are only about 0.3 seconds apart, yet each must get a file name of its own.
    EXPECT_NE(reports[0].second, reports[1].second);
    const std::filesystem::path file = reports[0].second;
    EXPECT_EQ(file.parent_path(), platform.data.Join("films"));
    EXPECT_EQ(file.extension(), ".gif");
    ASSERT_TRUE(Files::Exists(file));
    // The skip comes after the checks on threads, names and the file's existence, so those count
    // on machines without a reader too.
    if (!CanProbeFilms()) GTEST_SKIP() << "no reader of films is installed";
    const std::optional<FilmFacts> facts = ProbeFilm(file);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 5);
    EXPECT_EQ(facts->width, 16);
    EXPECT_EQ(facts->height, 8);
    // Five frames of 0.1 seconds make 0.5. GIF stores delays in hundredths of a second, so the
    // tolerance allows for one such unit.
    EXPECT_NEAR(facts->seconds, 0.5, 0.011);
    EXPECT_EQ(ProbeFilm(reports[1].second)->frames, 5);
}

TEST_F(GifRecorderTest, StoppedItLetsTheFramesGoAndTakesNoMore) {
    Load(R"([{name: Eye, Camera: {Background: coral}, GifRecorder: {Width: 16, Height: 8, FramesPerSecond: 10}}])");
    Recorder().Record();
    RunSeconds(1);
    // No BufferSize is given here, and the default has room for at least the 10 frames of this
    // second.
    ASSERT_EQ(Recorder().BufferedFrames(), 10);
    Recorder().Stop();
    RunSeconds(1);
    EXPECT_FALSE(Recorder().IsRecording());
    EXPECT_EQ(Recorder().BufferedFrames(), 0) << "the camera draws no more small pictures";
    Recorder().Record();
    RunSeconds(0.5f);
    // Half a second at 10 frames per second gives 5. Frames kept from before Stop would make it
    // more.
    EXPECT_EQ(Recorder().BufferedFrames(), 5) << "a new recording starts afresh";
}

}  // namespace
}  // namespace hoplark
