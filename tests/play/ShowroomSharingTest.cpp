/*
 * Follows a shared photo and a recorded GIF from the tap to the file. Each test waits on the
 * states that the game goes through, in their order, then looks in the data folder for what was
 * written. The photo is decoded and measured here, the GIF by a film reader where one is
 * installed.
 */
#include "engine/capture/GifRecorder.h"
#include "engine/ui/canvas/UiGroup.h"
#include "platform/Files.h"
#include "platform/ShareSheet.h"
#include "play/PlayTest.h"
#include "social/recorder/RecorderHandler.h"
#include "social/share/ShareMoment.h"
#include "support/FilmProbe.h"

namespace hoplark {
namespace {

/// The showroom's share button and its recorder of GIFs, played by taps.
struct ShowroomSharing : PlayTest {};

TEST_F(ShowroomSharing, TheShareButtonSharesAFramedPictureOfTheHall) {
    Driver& game = Launch("Showroom");
    game.Wait(1);
    game.Tap("ShareMoment");
    // The frame is up only for a while, so the test waits for it before it looks at the controls;
    // after the share both opacities must have changed places again.
    game.WaitUntil([] { return Named("Moment").Get<UiGroup>()->Opacity == 1; }, "the frame");
    EXPECT_EQ(Named("Hud").Get<UiGroup>()->Opacity, 0) << "the controls are left out";
    game.WaitUntil([] { return !ShareSheet::Current().SharedFiles().empty(); }, "the share");
    game.Wait(0.5f);
    EXPECT_EQ(Named("Moment").Get<UiGroup>()->Opacity, 0);
    EXPECT_EQ(Named("Hud").Get<UiGroup>()->Opacity, 1);
    EXPECT_TRUE(game.Offers("OpenSettings"));

    const std::string photo = Files::Read(Platform::Current().data.Join("HLMagicMoment.jpg"));
    const std::optional<Bitmap> picture = Bitmap::Decode(photo);
    ASSERT_TRUE(picture) << "a photo that can be read back";
    EXPECT_EQ(picture->Width(), 1280);
    EXPECT_EQ(picture->Height(), 720);
    EXPECT_EQ(ShareSheet::Current().SharedFiles().size(), 1u);
}

TEST_F(ShowroomSharing, TheLabsRecorderSavesABreathOfTheDancerAsAGifThatPlaysElsewhere) {
    Driver& game = Launch("Showroom");
    game.Tap("OpenControls");
    game.Tap("More");
    game.Tap("LabTab");
    game.WaitForText("FPS");
    game.Tap("DancerSwitch");
    const Ref<RecorderHandler> found = RecorderHandler::GetInstance();
    ASSERT_TRUE(found);
    const RecorderHandler& handler = *found;
    game.WaitUntil([&] { return handler.showRecordButton; }, "the record button");
    EXPECT_NEAR(handler.animationTime, 3.2f, 0.01f);
    game.Touch({30, 720 - 30});  // from the bottom left
    game.Wait(0.2f);
    EXPECT_FALSE(Named("Settings").IsActive()) << "the button lies over the settings button, which stays shut";
    // The flag has to be seen rising before its fall is waited for: the next wait alone would be
    // over at once if the label had not yet come.
    game.WaitUntil([&] { return handler.triggerdClearText; }, "Saved to file");
    game.WaitUntil([&] { return !handler.triggerdClearText; }, "the label to go");
    game.WaitUntil([&] { return handler.showRecordButton; }, "the record button to come back");

    // Switched off, the Lab's Eye no longer keeps pictures for a GIF.
    game.Tap("DancerSwitch");
    game.Wait(0.5f);
    const GifRecorder& recorder = *Named("Eye").Get<GifRecorder>();
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.BufferedFrames(), 0);
    EXPECT_FALSE(handler.showRecordButton);

    const std::filesystem::path folder = Platform::Current().data.Join("gifs");
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    const std::filesystem::path gif = std::filesystem::directory_iterator(folder)->path();
    // Skipped only here, so that the checks on the button, the recorder and the folder above still
    // count on a machine without a reader.
    if (!CanProbeFilms()) GTEST_SKIP() << "no reader of films is installed";
    const std::optional<FilmFacts> facts = ProbeFilm(gif);
    ASSERT_TRUE(facts) << gif;
    // 32 frames over 3.2 seconds are ten a second, a delay of 0.1 seconds each. GIF counts delays
    // in hundredths of a second, and the tolerance below is just over one of them.
    EXPECT_EQ(facts->frames, 32);
    EXPECT_EQ(facts->width, 320);
    EXPECT_EQ(facts->height, 200);
    EXPECT_NEAR(facts->seconds, 3.2, 0.011);
}

}  // namespace
}  // namespace hoplark
