#pragma once

#include "engine/render/Drawable.h"
#include "engine/scene/System.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "engine/ui/controls/PointerRouter.h"

namespace hoplark {

/// Hands touches to the canvases at the start of a frame, lays them out at its end, and draws them when a picture is
/// made. Game code uses `Ui`.
class UiSystem : public System, public Drawable {
public:
    static UiSystem& Current();

    void Run(Stage stage) override;
    void Draw(CameraQueue& queue) override;
    void DrawOverlay(OverlayQueue& queue) override;

    void LayOut();
    /// The live canvases, laid out and resolved, the one in front first. Good until any component is switched.
    std::vector<const CanvasTree*> FrontToBack();
    Ref<Node> NodeAt(Vec2 screenPoint);
    const PointerRouter& Pointers() const { return pointers_; }

private:
    /// Catches up with what has changed since the last layout, such as a scene that was loaded or a resized window.
    void Refresh();

    std::vector<CanvasTree> trees_;
    uint64_t liveVersion_ = 0;
    Vec2 screenSize_{0};
    CanvasPainter painter_;
    PointerRouter pointers_;
};

}  // namespace hoplark
