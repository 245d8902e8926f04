/*
 * Turns drags or gyroscope readings into a bounded rotation of one node. Each active frame reads a
 * position, takes its difference from the last one, scales that to degrees and adds it to a
 * clamped turn. The node's local angles are then rebuilt as origin plus turn, so SetNewOrigin has
 * to set the origin before the first move, which OnStart does from the node's own angles.
 */
#include "core/cameras/FPSCamera.h"

#include <fmt/format.h>

#include "core/cameras/WorldLine.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void FPSCamera::Describe(Schema<FPSCamera>& type) {
    type.Field("isActivated", &FPSCamera::isActivated)
        .Field("currentCameraTranform", &FPSCamera::currentCameraTranform)
        .Field("relativeToScreen", &FPSCamera::relativeToScreen)
        .Field("isLandScape", &FPSCamera::isLandScape)
        .Field("horizontalSpeed", &FPSCamera::horizontalSpeed)
        .Field("verticalSpeed", &FPSCamera::verticalSpeed)
        .Field("invertX", &FPSCamera::invertX)
        .Field("invertY", &FPSCamera::invertY)
        .Field("useGyroscope", &FPSCamera::useGyroscope)
        .Field("gyroSensitivity", &FPSCamera::gyroSensitivity)
        .Field("smoothMovement", &FPSCamera::smoothMovement)
        .Field("smoothSpeed", &FPSCamera::smoothSpeed)
        .Field("horizontalRange", &FPSCamera::horizontalRange)
        .Field("verticalRange", &FPSCamera::verticalRange)
        .Field("debugShowGUI", &FPSCamera::debugShowGUI)
        .Field("debugShowLimits", &FPSCamera::debugShowLimits)
        .Field("distance", &FPSCamera::distance)
        .Action("SetNewOrigin", &FPSCamera::SetNewOrigin)
        .Action("Reset", &FPSCamera::Reset);
}

void FPSCamera::OnStart() {
    const Vec3 angles = currentCameraTranform->LocalEuler();
    SetNewOrigin(angles.x, angles.y, angles.z, false);
}

void FPSCamera::SetNewOrigin(float orgin_x, float orgin_y, float orgin_z, bool lookAt) {
    const Vec3 origin(orgin_x, orgin_y, orgin_z);
    lookAt ? currentCameraTranform->LookAt(origin) : currentCameraTranform->SetLocalEuler(origin);
    // After LookAt the angles are read back from the node, because the arguments were a point and
    // not angles.
    lastEuler = lookAt ? currentCameraTranform->LocalEuler() : origin;
    // The ranges are measured from the origin, so a new origin starts with no turn used up.
    addValue = Vec3(0);
    Reset();
}

// Forgets the drag but keeps the origin and the turn made so far, so the view stays where it is.
void FPSCamera::Reset() {
    deltaPosition = Vec2(0);
    lastInteractPosition = kNoPosition;
    isTouching = false;
    lastTouchIdx = kNoFinger;
    isDeactivated = true;
}

// More than a read: it also updates isTouching and the followed finger, which the debug text
// shows.
Vec2 FPSCamera::GetInteractPosition() {
    const std::span<const Touch> touches = Input::Touches();
    isTouching = !touches.empty();
    if (isTouching) {
        // The same finger is followed while it stays down, whatever its place in the list;
        // otherwise the first touch takes over.
        const auto followed = std::ranges::find(touches, lastTouchIdx, &Touch::FingerId);
        const Touch& touch = followed == touches.end() ? touches.front() : *followed;
        lastTouchIdx = touch.FingerId;
        return touch.Position;
    }
    // The first read after the last finger lifts skips the gyroscope. With no mouse button held it
    // gives kNoPosition, so the attitude that follows is not subtracted from a touch in pixels.
    const bool justLifted = std::exchange(lastTouchIdx, kNoFinger) != kNoFinger;
    if (useGyroscope && !justLifted) {
        const Quat attitude = Input::GyroscopeAttitude();
        return Vec2(attitude.x, attitude.y) * gyroSensitivity;
    }
    return Input::Held(Key::MouseLeft) ? Input::MousePosition() : kNoPosition;
}

void FPSCamera::OnFrame() {
    if (!isActivated) {
        if (!isDeactivated) Reset();
        return;
    }
    isDeactivated = false;
    if (relativeToScreen) relativeSize = isLandScape ? Screen::Size().x : Screen::Size().y;
    const Vec2 position = GetInteractPosition();
    const Vec2 last = std::exchange(lastInteractPosition, position);
    // Without a position on both frames there is no movement, so a new drag starts without a jump.
    // Moving 192 pixels right on a screen 1920 wide gives -0.1, which the default speed turns into
    // 10 degrees of yaw.
    deltaPosition = position == kNoPosition || last == kNoPosition ? Vec2(0) : (last - position) / DistanceScaler();
    MoveCamera();
}

void FPSCamera::MoveCamera() {
    if (!isActivated || !currentCameraTranform) return;
    const float yaw = deltaPosition.x * (invertX ? horizontalSpeed : -horizontalSpeed);
    const float pitch = deltaPosition.y * (invertY ? -verticalSpeed : verticalSpeed);
    // The stored turn itself is clamped, so dragging past a limit builds up no slack: 40 plus 10
    // is kept as 45, and dragging back by 10 gives 35 at once.
    addValue.y = Clamp(addValue.y + yaw, horizontalRange.x, horizontalRange.y);
    addValue.x = Clamp(addValue.x + pitch, verticalRange.x, verticalRange.y);

    Vec3 angles = lastEuler + addValue;
    if (smoothMovement) {
        const Vec3 current = currentCameraTranform->LocalEuler();
        for (int axis = 0; axis < 3; ++axis) {
            // Covers a share of the remaining gap, 0.04 for a frame of 0.02 seconds at speed 2.
            // The stored turn is untouched, so the view goes on settling after the drag ends.
            angles[axis] = LerpAngle(current[axis], angles[axis], Time::Delta() * smoothSpeed);
        }
    }
    currentCameraTranform->SetLocalEuler(angles);
}

void FPSCamera::OnGui() {
    if (!debugShowGUI) return;
    const Vec2 position = GetInteractPosition();
    const Quat attitude = Input::GyroscopeAttitude();
    const std::string text = fmt::format(
        "{}\ninteract position: ({:.1f}, {:.1f})\ninteract deltaPos: ({:.1f}, {:.1f})\n"
        "gyro attide:       ({:.1f}, {:.1f}, {:.1f}, {:.1f})\ntouch finger id:   {}\n",
        isTouching ? "touching Screen" : "touch Idle", position.x, position.y, deltaPosition.x, deltaPosition.y,
        attitude.x, attitude.y, attitude.z, attitude.w, lastTouchIdx);
    Gui::Label({0, 0, 400, 150}, text, {.FontSize = 25});
    if (debugShowLimits && currentCameraTranform) DrawLimits();
}

void FPSCamera::DrawLimits() const {
    const Node& node = *currentCameraTranform;
    // A world rotation is parent times local, so taking the local part off leaves the parent's.
    // The limits are local angles and need it to become world directions.
    const Quat parent = node.Rotation() * Inverse(node.LocalRotation());
    const auto draw = [&](float pitch, float yaw, Color color) {
        const Vec3 direction = parent * FromEuler(lastEuler + Vec3(pitch, yaw, 0)) * kForward;
        DrawWorldLine(node.Position(), node.Position() + direction * distance, color);
    };
    constexpr Color kCyan{0, 1, 1, 1}, kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1};
    draw(verticalRange.x, 0, kCyan);
    draw(verticalRange.y, 0, kBlue);
    draw(0, horizontalRange.x, kRed);
    draw(0, horizontalRange.y, kYellow);
}

}  // namespace hoplark
