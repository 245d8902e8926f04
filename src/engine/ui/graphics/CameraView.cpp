/*
 * Gives the camera a render target as large as the node's rectangle in screen pixels, checks it
 * each late frame, and runs the camera only while enabled.
 */
#include "engine/ui/graphics/CameraView.h"

#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Canvas.h"

namespace hoplark {

void CameraView::Describe(Schema<CameraView>& type) {
    type.Base<Image>().Field("View", &CameraView::View);
}

void CameraView::OnLateFrame() {
    constexpr float kLargestSide = 2048;
    const Ref<Canvas> canvas = Owner().FindAbove<Canvas>();
    if (!View || !canvas) return;
    Vec2 size = UiRect::AreaOf(Owner()).Size() * canvas->PixelsPerUnit();
    // Scales both sides alike once the longer passes the limit: 4096 by 1024 becomes 2048 by 512.
    // An empty rectangle still gets one pixel.
    size = glm::max(glm::round(size * (kLargestSide / std::max({size.x, size.y, kLargestSide}))), 1.f);
    if (!Picture || Picture->Size() != size) Picture = Texture::MakeTarget(RoundToInt(size.x), RoundToInt(size.y));
    View->Target = Picture;
    if (!View->IsEnabled()) View->SetEnabled(true);
}

void CameraView::OnDisable() {
    if (View) View->SetEnabled(false);
}

}  // namespace hoplark
