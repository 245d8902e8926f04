#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace hoplark {

class UiGroup;

/// A share button's component: takes a picture of the current view with chosen UI groups hidden and an overlay, such
/// as the game's frame, shown; keeps it in the data folder as the moment to share, and shares it.
class ShareMoment : public DebugBehaviour {
public:
    static constexpr const char* kScreenshotName = "HLMagicMoment.jpg";  ///< holds PNG data, whatever its name says
    static constexpr int kSmoothSamples = 2;                             ///< to a pixel of `rend`

    bool fullScreen = true;  ///< if not, a square as large as fits, in the middle of the screen
    bool processing = false;
    Asset<Texture> screenshot;  ///< the last picture, opaque
    std::vector<Ref<UiGroup>> hideGroups;
    Ref<UiGroup> overlay;  ///< shown only in the picture; may be empty
    std::vector<float> alphaValues;
    bool antiAliasing = false;  ///< the picture is drawn once more, smoothed, into `rend`
    Asset<Texture> rend;        ///< screen-sized, with a depth buffer; made for each picture

    static void Describe(Schema<ShareMoment>& type);

    /// Takes and shares one picture; ignored while one is being taken.
    void Share();

    /// The part of a screen of this size that is captured: x and y from the bottom left.
    static Rect CaptureArea(Vec2 screen, bool fullScreen);

    void OnStart() override;

private:
    Routine Capture();
    void ShowForPicture(bool picture);
};

}  // namespace hoplark
