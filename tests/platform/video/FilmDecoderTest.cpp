/*
 * Opens rendered clips with FilmDecoder, from a file or from bytes, and plays them to the end as a
 * player would, taking pictures and sound in turn. The collected result is then measured for
 * order, length, size and loudness. Damaged input is played the same way, because an error may
 * show only after the film has opened: the reason then comes from Failure() and not from the
 * string passed when opening.
 */
#include "platform/video/FilmDecoder.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/TempFolder.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

// Found from the running program and not from the working directory: a test at build/tests/run
// looks in build/generated/films. The link under /proc exists on Linux.
std::filesystem::path RenderedFilm(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "generated/films" / name;
}

struct Played {
    std::vector<FilmPicture> pictures;
    std::vector<int16_t> sound;
};

/// Takes every picture, and the sound as it would be asked for with each.
Played PlayThrough(FilmDecoder& film) {
    Played played;
    while (auto picture = film.NextPicture()) {
        // Each call is expected to return only the sound not yet handed out, up to a quarter of a
        // second past the picture. The pieces can therefore be joined without overlap.
        const auto sound = film.SoundUntil(picture->Time + 0.25);
        played.sound.insert(played.sound.end(), sound.begin(), sound.end());
        played.pictures.push_back(std::move(*picture));
    }
    // A time far beyond the end of the film fetches whatever sound is left after the last picture.
    const auto rest = film.SoundUntil(1e9);
    played.sound.insert(played.sound.end(), rest.begin(), rest.end());
    return played;
}

// Root mean square as a share of full scale: samples that all have the size 16384 give 0.5. No
// sound counts as 0, which also avoids a division by zero.
double Loudness(const std::vector<int16_t>& sound) {
    double sum = 0;
    for (const int16_t sample : sound) sum += double(sample) * sample;
    return sound.empty() ? 0 : std::sqrt(sum / sound.size()) / 32768;
}

TEST(FilmDecoderTest, ARenderedClipGivesItsPicturesInOrderAndItsSoundForItsLength) {
    for (const char* name : {"ParkTour.mp4", "BounceTogether.mp4"}) {
        std::string failure;
        auto film = FilmDecoder::OpenFile(RenderedFilm(name), {.MaxWidth = 1280, .MaxHeight = 720}, failure);
        ASSERT_TRUE(film) << failure;
        EXPECT_GE(film->Length(), 8);
        EXPECT_LE(film->Length(), 12);
        EXPECT_TRUE(film->HasSound());
        EXPECT_EQ(film->PictureWidth(), 640) << "never made larger than it is";

        const Played played = PlayThrough(*film);
        EXPECT_TRUE(film->Ended());
        EXPECT_EQ(film->Failure(), "") << name;
        // At least 20 pictures a second over the shortest length accepted above, so more than 160.
        ASSERT_GT(played.pictures.size(), 8 * 20u);
        for (size_t i = 1; i < played.pictures.size(); ++i) {
            ASSERT_GT(played.pictures[i].Time, played.pictures[i - 1].Time) << name << " picture " << i;
        }
        EXPECT_NEAR(played.pictures.back().Time, film->Length(), 0.2);
        const FilmPicture& first = played.pictures.front();
        EXPECT_EQ(first.Pixels.Width(), 640);
        EXPECT_EQ(first.Pixels.Height(), 360);
        EXPECT_NE(first.Pixels, played.pictures[played.pictures.size() / 2].Pixels) << "the picture moves";
        // Samples of both channels lie in one row, so a film of 10 seconds has 960,000 of them:
        // halved for stereo and divided by 48,000 that is 10 again.
        EXPECT_NEAR(played.sound.size() / 2 / 48000.0, film->Length(), 0.2) << "stereo at the rate asked for";
        EXPECT_GT(Loudness(played.sound), 0.03) << "the music is there";
    }
}

TEST(FilmDecoderTest, PicturesAreScaledToWhatTheScreenNeedsAndBytesReadAsTheFileDoes) {
    const std::string bytes = Files::Read(RenderedFilm("ParkTour.mp4"));
    std::string failure;
    // The film is 640 by 360. Here the width of 320 is the tighter limit, below it is the height
    // of 180; both halve the picture and give 320 by 180, since its proportions are kept.
    auto fromFile = FilmDecoder::OpenFile(RenderedFilm("ParkTour.mp4"), {.MaxWidth = 320, .MaxHeight = 720}, failure);
    auto fromBytes = FilmDecoder::OpenBytes(bytes, {.MaxWidth = 1280, .MaxHeight = 180}, failure);
    ASSERT_TRUE(fromFile && fromBytes) << failure;
    for (FilmDecoder* film : {fromFile.get(), fromBytes.get()}) {
        EXPECT_EQ(film->PictureWidth(), 320);
        EXPECT_EQ(film->PictureHeight(), 180);
    }
    const Played a = PlayThrough(*fromFile), b = PlayThrough(*fromBytes);
    EXPECT_EQ(a.pictures.size(), b.pictures.size());
    EXPECT_EQ(a.sound.size(), b.sound.size());
    EXPECT_EQ(a.pictures[100].Pixels.Width(), 320);
}

TEST(FilmDecoderTest, ABrokenEmptyOrCutShortFilmFailsWithAReason) {
    const std::string whole = Files::Read(RenderedFilm("ParkTour.mp4"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"not a film", std::string(5000, 'x')},
          Case{"cut short", whole.substr(0, whole.size() / 2)}, Case{"its head alone", whole.substr(0, 600)}}) {
        std::string failure;
        auto film = FilmDecoder::OpenBytes(c.bytes, {}, failure);
        // A film that opens may still break off later, as one cut in half can. It is played out,
        // and its own failure takes the place of the one from opening.
        if (film) {
            const Played played = PlayThrough(*film);
            EXPECT_TRUE(film->Ended());
            failure = film->Failure();
        }
        EXPECT_FALSE(failure.empty()) << c.name;
    }

    // Damage in the middle may be hidden by the decoder, but the film still comes to an end.
    std::string garbled = whole;
    // Changes every seventh byte from the first third on and leaves the start whole. Opening may
    // succeed or not; only a film that opens is held to reaching its end.
    for (size_t i = garbled.size() / 3; i < garbled.size(); i += 7) garbled[i] = static_cast<char>(garbled[i] * 31 + 7);
    std::string failure;
    if (auto film = FilmDecoder::OpenBytes(garbled, {}, failure)) {
        PlayThrough(*film);
        EXPECT_TRUE(film->Ended());
    }

    TempFolder folder;
    EXPECT_FALSE(FilmDecoder::OpenFile(folder.Path() / "missing.mp4", {}, failure));
    EXPECT_THAT(failure, HasSubstr("missing.mp4"));
}

}  // namespace
}  // namespace hoplark
