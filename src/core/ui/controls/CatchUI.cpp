/*
 * Moves its node in a straight line inside the parent's rectangle and draws a new heading at an
 * edge or after a while. `OnStart` has to run first, because it reads the rectangle and the radius
 * that `OnFrame` works with. Both ways of turning end in `Head`, so direction, speed and timer
 * change together.
 */
#include "core/ui/controls/CatchUI.h"

#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/UiRect.h"
#include "platform/Log.h"

namespace hoplark {

void CatchUI::Describe(Schema<CatchUI>& type) {
    type.Field("minSpeed", &CatchUI::minSpeed)
        .Field("maxSpeed", &CatchUI::maxSpeed)
        .Field("maxTimeStepBoost", &CatchUI::maxTimeStepBoost)
        .Action("Tapped", &CatchUI::Tapped);
}

void CatchUI::Tapped() {
    Log::Info("Tapped");
}

void CatchUI::OnStart() {
    parentRect = UiRect::AreaOf(*Owner().Parent());
    radius = static_cast<int>(UiRect::AreaOf(Owner()).width) / 2;
    Head(Dice().OnUnitSphere());
}

void CatchUI::Head(Vec2 newDirection) {
    direction = newDirection;
    speed = Dice().Range(minSpeed, maxSpeed);
    tick = 0;
}

void CatchUI::Bounce() {
    // The dot product of two unit vectors is the cosine of the angle between them, so -0.6 rejects
    // turns of more than about 127 degrees.
    constexpr float kSharpestTurn = -0.6f;
    Vec2 next;
    do {
        next = Normalized(Dice().InsideUnitCircle());
    } while (Dot(next, direction) < kSharpestTurn);
    Head(next);
}

void CatchUI::OnFrame() {
    const Vec3 here = Owner().LocalPosition();
    Vec3 next = here + Vec3(direction * speed * Time::Delta(), 0);
    // With the default boost of 0.5 the timer runs at 1 to 1.5 times real time, so a heading lasts
    // between 2 and 3 seconds unless an edge ends it.
    tick += Time::Delta() * (1 + Dice().Range(0.f, maxTimeStepBoost));

    const Vec2 low = parentRect.Min() + static_cast<float>(radius);
    const Vec2 high = parentRect.Max() - static_cast<float>(radius);
    bool bounced = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (next[axis] >= low[axis] && here[axis] <= high[axis]) continue;
        next[axis] = next[axis] < low[axis] ? low[axis] : high[axis];
        bounced = true;
    }
    if (bounced) {
        Bounce();
    } else if (tick > changeDirectionTime) {
        Head(Dice().OnUnitSphere());
    }
    Owner().SetLocalPosition(next);
}

}  // namespace hoplark
