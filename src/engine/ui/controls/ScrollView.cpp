/*
 * Scrolls by writing the content's `Offset`, within the range that `OffsetRange` works out from
 * the layout. A drag places the content directly, while `OnLateFrame` measures its speed against
 * the offset of the frame before. With no finger down, `Coast` uses up that speed and what the
 * wheel has left, and draws stretched content back. `OnScrolled` is raised in one place, by
 * comparing offsets at the end of that step, so it does not matter who moved the content.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {
namespace {

// Parts of a whole, each frame.
constexpr float kSpeedKept = 0.955f;
constexpr float kSpeedKeptBeyondEnd = 0.6f;
constexpr float kSpringBack = 0.18f;
constexpr float kWheelEase = 0.3f;
constexpr float kSpeedTracking = 0.4f;

constexpr float kSlowest = 4;        ///< canvas units a second
constexpr float kMostStretch = 260;  ///< canvas units
// Below this distance a wheel glide or a spring back finishes at once, as easing by parts would
// never quite arrive.
constexpr float kSettled = 0.1f;

/// How far the content follows a finger that has pulled so far beyond an end.
Vec2 Resisted(Vec2 pull) {
    // Follows at about half the finger's pace at first, then levels off towards `kMostStretch`: a
    // pull of 520 stretches by 130.
    return pull * kMostStretch / (glm::abs(pull) + 2 * kMostStretch);
}

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& type) {
    type.Field("Content", &ScrollView::Content)
        .Field("Horizontal", &ScrollView::Horizontal)
        .Field("Vertical", &ScrollView::Vertical)
        .Field("Elastic", &ScrollView::Elastic)
        .Field("Coasts", &ScrollView::Coasts)
        .Field("WheelStep", &ScrollView::WheelStep)
        .Field("OnScrolled", &ScrollView::OnScrolled)
        .Action("SetHorizontalPosition", &ScrollView::SetHorizontalPosition)
        .Action("SetVerticalPosition", &ScrollView::SetVerticalPosition);
}

// Takes the present offset out of the box first, so the range does not depend on how far it is
// scrolled. With y upwards, content 1000 high in a window of 400 has 600 to spare, and its offset
// runs from the top-aligned value to 600 above that. Content that fits has no spare, so both
// limits are the top left one.
ScrollView::Range ScrollView::OffsetRange() const {
    const Rect window = Content->ParentArea();
    const Rect box = Shifted(Content->BoxIn(window), -Content->Offset);
    const Vec2 spare = glm::max(box.Size() - window.Size(), 0.f);
    const Vec2 topLeft(window.x - box.x, window.Max().y - box.Max().y);
    return {topLeft - Vec2(spare.x, 0), topLeft + Vec2(0, spare.y)};
}

Vec2 ScrollView::Position() const {
    Vec2 position(0, 1);
    if (!Content) return position;
    const auto [low, high] = OffsetRange();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without room to scroll keeps its default, left or top, and is spared a division
        // by zero.
        if (high[axis] > low[axis]) position[axis] = (high - Content->Offset)[axis] / (high - low)[axis];
    }
    return position;
}

void ScrollView::SetPosition(int axis, float position) {
    if (!Content) return;
    // The range is measured from rectangles, so the layout has to be current before it is read.
    Ui::LayOutNow();
    const auto [low, high] = OffsetRange();
    Content->Offset[axis] = Lerp(high[axis], low[axis], position);
    // A coast or wheel glide still under way would carry the content off the place just set.
    velocity_[axis] = wheelLeft_[axis] = 0;
}

Vec2 ScrollView::ShownFraction() const {
    return Content ? glm::min(Content->ParentArea().Size() / glm::max(Content->Area().Size(), 1.f), 1.f) : Vec2(1);
}

std::optional<Vec2> ScrollView::InParent(Vec2 screenPoint) const {
    const Ref<Node> parent = Content ? Content->Owner().Parent() : nullptr;
    return parent ? UiRect::ScreenToLocal(*parent, screenPoint) : std::nullopt;
}

bool ScrollView::TakesDrag(const PointerEvent& event) const {
    // The longer way decides, and a tie counts as vertical, so a view that scrolls only vertically
    // refuses a sideways drag.
    const Vec2 moved = glm::abs(event.Position - event.PressPosition);
    return Content && (moved.x > moved.y ? Horizontal : Vertical);
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    // Grips where the finger was before this event's move, so that the next `OnDrag` makes up for
    // that move. A second finger is ignored while the first holds on.
    const auto point = InParent(event.Position - event.Delta);
    if (finger_ || !point) return;
    finger_ = event.FingerId;
    grip_ = Content->Offset - *point;
    velocity_ = wheelLeft_ = Vec2(0);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const auto point = InParent(event.Position);
    if (finger_ != event.FingerId || !point) return;
    const auto [low, high] = OffsetRange();
    const Vec2 pulled = grip_ + *point;
    const Vec2 within = glm::clamp(pulled, low, high);
    // Worked out afresh from the grip, not added up, so a stretch undoes itself as the finger
    // returns. `Axes()` is 0 for a locked axis, whose offset stays as it is.
    Content->Offset += (within + (Elastic ? Resisted(pulled - within) : Vec2(0)) - Content->Offset) * Axes();
}

void ScrollView::OnDragEnd(const PointerEvent& event) {
    if (finger_ == event.FingerId) finger_.reset();
}

bool ScrollView::OnWheel(float notches) {
    // With both axes on, the wheel moves the vertical one.
    const int axis = Vertical;
    // Also ends here without `Content`, for which `ShownFraction` is 1.
    if (Axes()[axis] == 0 || ShownFraction()[axis] == 1) return false;
    wheelLeft_[axis] += notches * WheelStep * (Vertical ? -1 : 1);
    velocity_ = Vec2(0);
    return true;
}

void ScrollView::OnDisable() {
    finger_.reset();
    velocity_ = wheelLeft_ = Vec2(0);
}

void ScrollView::StopIfTouched() {
    // The view takes no presses, so it looks at the touches themselves to let a finger halt a
    // coast.
    for (const Touch& touch : Input::Touches()) {
        const auto point = touch.Phase == TouchPhase::Began ? InParent(touch.Position) : std::nullopt;
        if (point && Content->ParentArea().Contains(*point)) velocity_ = Vec2(0);
    }
}

void ScrollView::OnLateFrame() {
    if (!Content) return;
    if (finger_) {
        const Vec2 speed = (Content->Offset - lastOffset_) / Time::RealDelta();
        // Blending evens out jerky frames, so the coast does not hang on the last one alone.
        velocity_ = Coasts ? Lerp(velocity_, speed, kSpeedTracking) : Vec2(0);
    } else {
        StopIfTouched();
        const Range range = OffsetRange();
        if (Horizontal) Coast(0, range);
        if (Vertical) Coast(1, range);
    }
    // The exchange must run in every frame with content, since the drag speed above is measured
    // from `lastOffset_`.
    if (std::exchange(lastOffset_, Content->Offset) != Content->Offset) OnScrolled.Invoke(Position());
}

void ScrollView::Coast(int axis, const Range& range) {
    float& offset = Content->Offset[axis];
    float& velocity = velocity_[axis];
    float& wheel = wheelLeft_[axis];
    const auto nearestAllowed = [&](float value) { return Clamp(value, range.low[axis], range.high[axis]); };

    if (wheel != 0) {
        // Cuts the remaining way off at the end of the range, so the wheel never stretches the
        // content. Of 100 units left, the next frames go 30, 21 and 14.7.
        wheel = nearestAllowed(offset + wheel) - offset;
        const float step = std::abs(wheel) < kSettled ? wheel : wheel * kWheelEase;
        offset += step;
        wheel -= step;
    }
    offset += velocity * Time::RealDelta();
    const float beyond = offset - nearestAllowed(offset);
    velocity *= beyond == 0 ? kSpeedKept : kSpeedKeptBeyondEnd;
    if (std::abs(velocity) < kSlowest) velocity = 0;
    // Takes back 18% of the overshoot a frame, so 100 beyond becomes 82 and then 67.24. Without
    // `Elastic` the content stops dead at the end.
    offset = nearestAllowed(offset) + (Elastic && std::abs(beyond) > kSettled ? beyond * (1 - kSpringBack) : 0);
}

}  // namespace hoplark
