/*
 * Writes short animations with GifWriter into a temporary folder and has ProbeFilm read them back,
 * so that the writer is not judged by its own code. A second test checks that a write that can't
 * succeed throws, and that refused frames leave no file behind.
 */
#include "platform/gif/GifWriter.h"

#include <gmock/gmock.h>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "support/FilmProbe.h"

namespace hoplark {
namespace {

/// A picture that changes from frame to frame: a bar that moves across a gradient.
Bitmap Frame(int width, int height, int at) {
    Bitmap frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The bar is four pixels wide and starts again at the left after width / 4 frames: at
            // a width of 64, frame 5 has it at x 20 to 23 and frame 16 is back at 0. The width
            // must be at least 4, or the remainder would be taken by zero.
            const bool bar = x / 4 == at % (width / 4);
            frame.At(x, y) =
                bar ? Pixel{250, 80, 60, 255}
                    : Pixel{static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height), 200, 255};
        }
    }
    return frame;
}

TEST(GifWriterTest, AnIndependentReaderSeesEveryFrameAtItsSizeAndPace) {
    if (!CanProbeFilms()) GTEST_SKIP() << "no reader of films is installed";
    const TempFolder folder;
    struct Case {
        int frames, width, height, colours, repeat;
        float frameSeconds;
    };
    // A twelfth of a second is 8.33 hundredths and rounds to 8, so the thirty frames of the last
    // case are expected to last 2.4 seconds, not 2.5.
    for (const Case& film : {Case{12, 64, 40, 256, GifWriter::kRepeatForever, 0.1f},
                             Case{1, 17, 9, 2, GifWriter::kPlayOnce, 0.5f}, Case{30, 48, 48, 100, 3, 1 / 12.f}}) {
        std::vector<Bitmap> frames;
        for (int i = 0; i < film.frames; ++i) frames.push_back(Frame(film.width, film.height, i));
        GifWriter writer;
        writer.FrameSeconds = film.frameSeconds;
        writer.Colours = film.colours;
        writer.Repeat = film.repeat;
        const auto file = folder / fmt::format("film{}.gif", film.frames);
        writer.Write(file, frames);

        const std::optional<FilmFacts> facts = ProbeFilm(file);
        ASSERT_TRUE(facts) << file;
        EXPECT_EQ(facts->frames, film.frames);
        EXPECT_EQ(facts->width, film.width);
        EXPECT_EQ(facts->height, film.height);
        // GIFs count in hundredths of a second.
        EXPECT_NEAR(facts->seconds, film.frames * std::round(film.frameSeconds * 100) / 100, 0.011) << file;
        // Once a write has succeeded, nothing may remain under the name with ".part".
        EXPECT_FALSE(Files::Exists(folder / fmt::format("film{}.gif.part", film.frames)));
    }
}

TEST(GifWriterTest, FramesOfDifferentSizesOrNoneWriteNoFile) {
    const TempFolder folder;
    const GifWriter writer;
    EXPECT_THROW(writer.Write(folder / "none.gif", {}), std::runtime_error);
    // One row of difference is enough to be refused.
    EXPECT_THROW(writer.Write(folder / "mixed.gif", {Frame(8, 8, 0), Frame(8, 9, 1)}), std::runtime_error);
    // The folders on the way do not exist, and the writer is expected to throw rather than make
    // them.
    EXPECT_THROW(writer.Write(folder / "nowhere/at/all.gif", {Frame(8, 8, 0)}), std::runtime_error);
    EXPECT_FALSE(Files::Exists(folder / "none.gif"));
    EXPECT_FALSE(Files::Exists(folder / "mixed.gif"));
}

}  // namespace
}  // namespace hoplark
