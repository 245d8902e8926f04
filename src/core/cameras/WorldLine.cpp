/*
 * Projects two world points with the main camera and draws the line between them as a thin,
 * rotated label.
 */
#include "core/cameras/WorldLine.h"

#include <cmath>

#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace hoplark {

void DrawWorldLine(Vec3 from, Vec3 to, Color color) {
    constexpr float kWidth = 2;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const float fromDepth = camera->WorldToViewport(from).z, toDepth = camera->WorldToViewport(to).z;
    if (std::max(fromDepth, toDepth) < camera->Near) return;
    // Used for an end in front of the near plane. Depths of -1 and 3 with a near plane at 0.1 cut
    // the line at 0.275 of its length.
    const Vec3 onNearPlane = Lerp(from, to, InverseLerp(fromDepth, toDepth, camera->Near));
    const auto project = [&](Vec3 point, float depth) {
        const Vec3 pixel = camera->WorldToScreen(depth < camera->Near ? onNearPlane : point);
        // Screen y counts up from the bottom, GUI y down from the top.
        return Vec2(pixel.x, Screen::Size().y - pixel.y);
    };
    const Vec2 start = project(from, fromDepth), along = project(to, toDepth) - start;
    const Gui::Scope scope;
    Gui::RotateAround(Degrees(std::atan2(along.y, along.x)), start);
    Gui::Label({start.x, start.y - kWidth / 2, Length(along), kWidth}, "", {.Background = color});
}

}  // namespace hoplark
