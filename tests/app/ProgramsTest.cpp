/*
 * Runs the installed programs as child processes and checks their exit status, output and error
 * text; the pacing of frames is tested directly, without a process. The program tests go through
 * Programs::Run, which keeps input, output and errors as files in the fixture's temporary folder.
 * That folder lasts for one test, so a later run in the same test finds what an earlier one left
 * there, apart from these three files, which are written anew.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "app/FramePacer.h"
#include "engine/content/Content.h"
#include "platform/Bitmap.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

struct Programs : testing::Test {
    struct Outcome {
        int status;
        std::string output, errors;
    };

    /// Runs a program of ours with no display, in a folder of the test's, with `input` on its standard input.
    Outcome Run(const std::string& command, std::string_view input = "") {
        Files::Replace(folder / "input", input);
        // The command stands outside the quotes so that the shell splits its arguments; the
        // folders are quoted, as their paths may hold spaces.
        const std::string line = fmt::format(
            "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=\"$PWD\" "
            "XDG_RUNTIME_DIR=\"$PWD\" "
            "'{}'/{} <input >output 2>errors",
            folder.Path().string(), (Content::InstalledFolders()[0].parent_path() / "bin").string(), command);
        const int status = std::system(line.c_str());
        // std::system returns a wait status, in which an exit with 1 reads 256 on Linux;
        // WEXITSTATUS takes out the 1.
        return {WEXITSTATUS(status), Files::Read(folder / "output"), Files::Read(folder / "errors")};
    }

    TempFolder folder;
};

TEST_F(Programs, WhatKeepsTheGameFromStartingIsOneClearLine) {
    // Has to outlive the loop: the case with "--data taken" expects a refusal while this object
    // holds the folder.
    const DataFolder taken(folder / "taken");
    const std::pair<const char*, const char*> cases[] = {
        {"hoplark", "display"},
        {"hoplark --colour red", "--colour"},
        {"hoplark --size big", "'big'"},
        {"hoplark --scene Moon", "no scene 'Moon'"},
        {"hoplark --set gravity=0", "gravity"},
        {"hoplark --data taken", "taken"},
        {"hoplark --kiosk", "--set kioskPasscode="},
        {"hoplark-drive --date soon -", "'soon'"},
        {"hoplark-drive missing.play", "missing.play"},
    };
    for (const auto& [command, message] : cases) {
        const Outcome outcome = Run(command);
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_THAT(outcome.errors, HasSubstr(message));
        // One newline in all means a single line, with no further messages around it.
        EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1) << outcome.errors;
    }
    const Outcome help = Run("hoplark --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("--scene NAME"));
}

TEST_F(Programs, TheDriverDrawsMeasuresAndKeepsOutOfThePlayersFolder) {
    // The scene is given in lower case and must still be found as Showroom; the screenshot's name
    // has a space, which must not split it.
    const Outcome outcome = Run("hoplark-drive --scene showroom --size 320x240 -",
                                "wait-scene Showroom\nwait 2\nstats\nscreenshot a b.png\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_THAT(outcome.output,
                testing::MatchesRegex(R"(\{"scene": "Showroom", "draws": [1-9][0-9]*, "triangles": [1-9][0-9]*, )"
                                      R"("logic_ms": [0-9.]+, "rss_mb": [0-9.]+, "picture_ms": [0-9.]+, )"
                                      R"("picture_cpu_ms": [0-9.]+\})"
                                      "\n"));
    EXPECT_EQ(Bitmap::Decode(Files::Read(folder / "a b.png")).value().Width(), 320);
    // XDG_DATA_HOME is the test's folder, so a data folder made in the usual place would show up
    // here.
    EXPECT_FALSE(Files::Exists(folder / "hoplark"));

    const Outcome failed = Run("hoplark-drive --scene Showroom -", "# a comment\nwait-scene Moon\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.errors, HasSubstr("input:2: gave up waiting for the scene 'Moon'"));
}

TEST(Pacing, FramesKeepRealTimeOnAnyDisplayUpToACap) {
    for (const int picturesPerSecond : {20, 60, 144}) {
        FramePacer pacer;
        int frames = 0;
        for (int i = 0; i < picturesPerSecond * 10; ++i) {
            // The jitter cancels out over each pair of pictures, so the total stays at ten
            // seconds. At 60 pictures a second the steps are about 18.7 and 14.7 ms, and each must
            // still bring exactly one frame.
            const double jitter = i % 2 == 0 ? 0.002 : -0.002;
            const int due = pacer.FramesDue(FramePacer::Duration(1.0 / picturesPerSecond + jitter));
            EXPECT_TRUE(picturesPerSecond != 60 || due == 1);
            frames += due;
        }
        // Ten seconds make 600 frames at 60 a second, whether a picture brings about three of them
        // (at 20) or fewer than one (at 144).
        EXPECT_EQ(frames, 600);
        EXPECT_EQ(pacer.FramesDue(std::chrono::seconds(5)), FramePacer::kMostFrames);
        // What the cap cut off from the five seconds is dropped; if it were carried over, this
        // short step would bring a burst of frames.
        EXPECT_LE(pacer.FramesDue(std::chrono::milliseconds(16)), 1);
    }
}

}  // namespace
}  // namespace hoplark
