/*
 * Adjusts sibling order, grid cells, grid size and canvas placement from what the scene holds at
 * run time. Each behaviour works on its own node and shares no state with the others. Start values
 * are taken in `OnStart`, and the actions registered in `Describe` can repeat the work later.
 */
#include "core/ui/layout/LayoutHelpers.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/Layouts.h"
#include "platform/Log.h"

namespace hoplark {

void UIOrderSwitch::Describe(Schema<UIOrderSwitch>& type) {
    type.Action("SetFirstIndex", &UIOrderSwitch::SetFirstIndex)
        .Action("ResetChildIndex", &UIOrderSwitch::ResetChildIndex);
}

void UIOrderSwitch::OnStart() {
    // Read once, so `ResetChildIndex` returns to the place held at start, whatever moves came
    // between.
    startIndex = Owner().SiblingIndex();
}

void UIOrderSwitch::SetFirstIndex() {
    Owner().SetSiblingIndex(0);
}

void UIOrderSwitch::ResetChildIndex() {
    Owner().SetSiblingIndex(startIndex);
}

void GridLayoutElementsResizer::Describe(Schema<GridLayoutElementsResizer>& type) {
    using Resizer = GridLayoutElementsResizer;
    type.Field("InheritSize", &Resizer::InheritSize)
        .Field("useX", &Resizer::useX)
        .Field("useY", &Resizer::useY)
        .Field("Xdivine", &Resizer::Xdivine)
        .Field("Ydivine", &Resizer::Ydivine)
        .Field("Updating", &Resizer::Updating)
        .Action("ResetSize", &Resizer::ResetSize);
}

void GridLayoutElementsResizer::OnStart() {
    // Has to come before `ResetSize`, which does nothing without a grid.
    grid_ = Owner().Get<GridLayout>();
    ResetSize();
    isDone = true;
}

void GridLayoutElementsResizer::OnFrame() {
    // Compares only the rectangle. After a change to a divisor or to `useX` or `useY` alone,
    // `ResetSize` has to be called by hand.
    if (Updating && InheritSize->Area() != followed_) ResetSize();
}

void GridLayoutElementsResizer::ResetSize() {
    if (!grid_) return;
    // The 1 is written back to the field, and it keeps the division below from dividing by zero. A
    // width of 300 with `Xdivine` 4 gives cells 75 wide.
    if (Xdivine == 0) Xdivine = 1;
    if (Ydivine == 0) Ydivine = 1;
    followed_ = InheritSize->Area();
    if (useX) grid_->CellSize.x = followed_.width / static_cast<float>(Xdivine);
    if (useY) grid_->CellSize.y = followed_.height / static_cast<float>(Ydivine);
}

void GridResizeByElements::Describe(Schema<GridResizeByElements>& type) {
    type.Action("UpdateSize", &GridResizeByElements::UpdateSize);
}

void GridResizeByElements::UpdateSize() {
    const GridLayout& grid = *Owner().Get<GridLayout>();
    // A fixed column count wins; the rows count only when `Columns` is not positive.
    const int fixed = grid.Columns > 0 ? grid.Columns : grid.Rows;
    if (fixed <= 0) {
        Log::Warning(
            "{}(GridResizeByElements) : Grid Constraint set to flexible while you added this script,this only works "
            "with the Grid Constraints: FixedColumnCount and FixedRowCount",
            Owner().Name());
        return Destroy();
    }
    const auto shown =
        std::ranges::count_if(Owner().Children(), [](const Ref<Node>& child) { return child->IsActiveSelf(); });
    // Rounds up, so that a part-filled line gets its full room: 7 children in 3 columns make (7 +
    // 2) / 3 = 3 lines.
    const auto lines = (shown + fixed - 1) / fixed;
    const Vec2 cells = grid.Columns > 0 ? Vec2(fixed, lines) : Vec2(lines, fixed);
    // There is one gap fewer than there are cells: 3 cells of 100 with spacing 10 take 300 + 20 =
    // 320.
    Owner().Get<UiRect>()->Size = cells * grid.CellSize + (cells - 1.f) * grid.Spacing;
}

void ScreenSpaceSwitcher::Describe(Schema<ScreenSpaceSwitcher>& type) {
    type.Field("UICamera", &ScreenSpaceSwitcher::UICamera);
}

void ScreenSpaceSwitcher::OnStart() {
    Canvas& canvas = *Owner().Get<Canvas>();
    // Position and scale are read before the canvas goes to the camera, because `Place` may change
    // both.
    const Vec3 position = Owner().Position();
    const float scale = Owner().LocalScale().x;
    canvas.Space = CanvasSpace::Camera;
    canvas.View = UICamera;
    canvas.Place();

    // Grows the view by the ratio of old to new scale: from 1 to 0.01, the size is multiplied by
    // 100. The camera keeps its own depth, and the second `Place` lays the canvas out for the
    // changed camera.
    UICamera->OrthographicSize *= scale / Owner().LocalScale().x;
    UICamera->Owner().SetPosition({position.x, position.y, UICamera->Owner().Position().z});
    canvas.Place();
}

}  // namespace hoplark
