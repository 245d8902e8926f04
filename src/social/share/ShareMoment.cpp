/*
 * Takes one picture of the view in a routine spread over several frames: it hides the chosen
 * groups and shows the overlay, reads the screen or a smoothed drawing of it, cuts out an opaque
 * texture, saves it, restores the interface and shares the file by name. `processing` is set for
 * the whole routine, so a second request in between is dropped.
 */
#include "social/share/ShareMoment.h"

#include "core/files/StreamingAssetsManager.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/routines/Routine.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"
#include "social/share/SocialManager.h"

namespace hoplark {
namespace {

Bitmap CutOpaque(const Bitmap& picture, Rect area) {
    const int left = RoundToInt(area.x), bottom = RoundToInt(area.y);
    Bitmap cut(RoundToInt(area.width), RoundToInt(area.height));
    for (int y = 0; y < cut.Height(); ++y) {
        for (int x = 0; x < cut.Width(); ++x) {
            // Reads past the right or top edge repeat the last column or row: with a picture 100
            // wide and `left` 40, x = 60 reads column 99. Only the upper ends are held, so the
            // area must not begin below zero.
            Pixel pixel =
                picture.At(std::min(left + x, picture.Width() - 1), std::min(bottom + y, picture.Height() - 1));
            pixel.a = 255;
            cut.At(x, y) = pixel;
        }
    }
    return cut;
}

}  // namespace

void ShareMoment::Describe(Schema<ShareMoment>& type) {
    type.Base<DebugBehaviour>()
        .Field("fullScreen", &ShareMoment::fullScreen)
        .Field("hideGroups", &ShareMoment::hideGroups)
        .Field("overlay", &ShareMoment::overlay)
        .Field("antiAliasing", &ShareMoment::antiAliasing)
        .Action("Share", &ShareMoment::Share);
}

Rect ShareMoment::CaptureArea(Vec2 screen, bool fullScreen) {
    if (fullScreen) return {0, 0, screen.x, screen.y};
    // A tall screen gets a square as wide as it is, so that the square never leaves the screen.
    const float side = std::min(screen.x, screen.y);
    // At 1920 by 1080 the side is 1080 and the square starts at 420, 0. Rounding down keeps the
    // corner on a whole pixel.
    return {std::floor((screen.x - side) / 2), std::floor((screen.y - side) / 2), side, side};
}

void ShareMoment::OnStart() {
    if (overlay) overlay->Opacity = 0;
}

void ShareMoment::Share() {
    if (processing) return;
    Start(Capture());
}

void ShareMoment::ShowForPicture(bool picture) {
    if (picture) {
        alphaValues.clear();
        for (const Ref<UiGroup>& group : hideGroups) {
            // An empty entry still adds a value, which keeps both lists aligned by index for the
            // way back.
            alphaValues.push_back(group ? group->Opacity : 1);
            if (group) group->Opacity = 0;
        }
    } else {
        for (size_t i = 0; i < hideGroups.size() && i < alphaValues.size(); ++i) {
            if (hideGroups[i]) hideGroups[i]->Opacity = alphaValues[i];
        }
    }
    if (overlay) overlay->Opacity = picture ? 1 : 0;
}

Routine ShareMoment::Capture() {
    processing = true;
    // The picture is drawn again with smooth edges of its own, whatever the quality switch says of the screen's.
    if (antiAliasing && !rend) rend = Texture::MakeTarget(Screen::Width(), Screen::Height(), kSmoothSamples);
    ShowForPicture(true);
    // The changed opacities show only in a frame drawn with them, so nothing is read before this
    // wait.
    co_await EndOfFrame();

    if (antiAliasing && rend) Graphics::DrawScreen(rend);
    co_await EndOfFrame();

    screenshot.reset();
    const Rect area = CaptureArea(Screen::Size(), fullScreen);
    const Bitmap picture = antiAliasing && rend ? Graphics::Read(rend) : Graphics::Capture();
    screenshot = std::make_shared<Texture>(CutOpaque(picture, area));
    screenshot->Name = "Screenshot";
    co_await EndOfFrame();

    StreamingAssetsManager::SaveTexture2D(kScreenshotName, *screenshot);
    co_await EndOfFrame();

    ShowForPicture(false);
    // Letting the target go makes the next picture create one of the screen's size at that time.
    rend.reset();
    co_await EndOfFrame();

    if (const Ref<SocialManager> social = SocialManager::Instance()) {
        // Only the name is handed over, so the picture has to be saved before this step.
        social->Share(kScreenshotName);
    } else {
        DebugLogWarning("There is no SocialManager to share the picture");
    }
    co_await EndOfFrame();
    co_await NextFrame();
    processing = false;
}

}  // namespace hoplark
