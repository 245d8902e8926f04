#include "engine/ui/controls/PointerRouter.h"

#include <ranges>

#include "engine/gui/GuiSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/UiGroup.h"

namespace hoplark {
namespace {

constexpr float kDragThreshold = 0.016f;  ///< of the screen's height
/// Under a mouse that rests, things seldom change.
constexpr int kFramesBetweenHoverChecks = 6;

/// Calls the node's live handlers, and says whether any answered yes.
bool Ask(const Ref<Node>& node, const std::function<bool(PointerHandler&)>& question) {
    if (!node) return false;
    bool yes = false;
    for (const Ref<Component>& component : node->GetAll()) {
        PointerHandler* handler = component && component->IsLive() ? component->As<PointerHandler>() : nullptr;
        if (handler) component->Guard("a pointer handler", [&] { yes |= question(*handler); });
    }
    return yes;
}

template <class... Event>
void Tell(const Ref<Node>& node, void (PointerHandler::*hook)(const Event&...), const Event&... event) {
    Ask(node, [&](PointerHandler& handler) { return (handler.*hook)(event...), true; });
}

Ref<Node> LowestThatAnswers(Ref<Node> node, const std::function<bool(PointerHandler&)>& question) {
    while (node && !Ask(node, question)) node = node ? node->Parent() : nullptr;
    return node;
}

/// What lies at a point, unless it is locked.
Ref<Node> OpenNodeAt(Vec2 point) {
    const Ref<Node> node = Ui::NodeAt(point);
    return node && UiGroup::AllowsInput(*node) ? node : nullptr;
}

/// The collider that shows at a point of the screen, asking the camera that draws last first.
Ref<Collider> ColliderAt(Vec2 point) {
    const std::vector<Ref<Camera>> cameras = Camera::All();
    for (const Ref<Camera>& camera : cameras | std::views::reverse) {
        if (camera->Target || !camera->PixelRect().Contains(point)) continue;
        for (const RayHit& hit : Physics::CastRayThrough(camera->ScreenRay(point), camera->Far)) {
            if (camera->Layers.Contains(hit.Other->Owner().Layer())) return hit.Other;
        }
        if (camera->Clear == CameraClear::Background) break;
    }
    return {};
}

void PressWorld(Vec2 point) {
    const Ref<Collider> collider = ColliderAt(point);
    if (!collider) return;
    for (const Ref<Component>& component : collider->Owner().GetAll()) {
        if (component && component->IsLive())
            component->Guard("OnColliderPress", [&] { component->OnColliderPress(); });
    }
}

}  // namespace

Ref<Node> PointerRouter::PressTarget(const Ref<Node>& hit) {
    return LowestThatAnswers(hit, &PointerHandler::TakesPresses);
}

void PointerRouter::Route() {
    TrackMouse();
    const bool stirred = !Input::Touches().empty() || Input::MouseDelta() != Vec2(0);
    if (stirred || Time::Frame() % kFramesBetweenHoverChecks == 0) UpdateHover();

    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase == TouchPhase::Began) Press(touch);
        const auto found = fingers_.find(touch.FingerId);
        if (found == fingers_.end()) continue;
        Finger& finger = found->second;
        finger.event.Delta = touch.Position - std::exchange(finger.event.Position, touch.Position);
        if (finger.event.Delta != Vec2(0)) Move(finger);
        if (touch.IsOver()) Release(fingers_.extract(found).mapped(), touch.Phase == TouchPhase::Canceled);
    }
    if (const float notches = Input::Scroll(); notches != 0) {
        LowestThatAnswers(OpenNodeAt(Input::MousePosition()),
                          [&](PointerHandler& handler) { return handler.OnWheel(notches); });
    }
}

void PointerRouter::TrackMouse() {
    const auto touches = Input::Touches();
    if (!touches.empty() && touches.front().Phase == TouchPhase::Began && mouse_ != touches.front().Position) {
        mouse_.reset();
    } else if (Input::MouseDelta() != Vec2(0) && (mouse_ || touches.empty())) {
        mouse_ = Input::MousePosition();
    }
}

void PointerRouter::UpdateHover() {
    std::vector<Ref<Node>> hovered;
    const auto hover = [&](Vec2 point) {
        for (Ref<Node> node = OpenNodeAt(point); node; node = node->Parent()) {
            if (std::ranges::count(hovered, node) == 0) hovered.push_back(node);
        }
    };
    if (mouse_) hover(*mouse_);
    for (const Touch& touch : Input::Touches()) {
        if (!touch.IsOver()) hover(touch.Position);
    }
    const std::vector<Ref<Node>> before = std::exchange(hovered_, hovered);
    for (const Ref<Node>& node : before) {
        if (std::ranges::count(hovered, node) == 0) Tell(node, &PointerHandler::OnPointerExit);
    }
    for (const Ref<Node>& node : hovered) {
        if (std::ranges::count(before, node) == 0) Tell(node, &PointerHandler::OnPointerEnter);
    }
}

void PointerRouter::Press(const Touch& touch) {
    const bool onGui = World::Current().Service<GuiSystem>().ControlAt(touch.Position);
    const bool onUi = onGui || Ui::IsOver(touch.Position);
    const Ref<Node> hit = onGui ? Ref<Node>() : OpenNodeAt(touch.Position);
    const Finger finger{{touch.FingerId, touch.Position, touch.Position}, hit, PressTarget(hit)};
    fingers_[touch.FingerId] = finger;
    lastPressed_ = finger.pressed;
    Tell(finger.pressed, &PointerHandler::OnPointerDown, finger.event);
    if (!onUi) PressWorld(touch.Position);
}

void PointerRouter::Move(Finger& finger) {
    const PointerEvent& event = finger.event;
    if (!finger.dragged && Distance(event.Position, event.PressPosition) > kDragThreshold * Screen::Height()) {
        finger.dragged =
            LowestThatAnswers(finger.landedOn, [&](PointerHandler& handler) { return handler.TakesDrag(event); });
        if (!finger.dragged) return;
        finger.landedOn = nullptr;
        if (finger.pressed != finger.dragged)
            Tell(std::exchange(finger.pressed, {}), &PointerHandler::OnPointerUp, event);
        Tell(finger.dragged, &PointerHandler::OnDragBegin, event);
    }
    Tell(finger.dragged, &PointerHandler::OnDrag, event);
}

void PointerRouter::Release(const Finger& finger, bool canceled) {
    const bool clicks = !canceled && !finger.dragged && finger.pressed &&
                        PressTarget(OpenNodeAt(finger.event.Position)) == finger.pressed;
    Tell(finger.pressed, &PointerHandler::OnPointerUp, finger.event);
    if (clicks) Tell(finger.pressed, &PointerHandler::OnPointerClick, finger.event);
    Tell(finger.dragged, &PointerHandler::OnDragEnd, finger.event);
}

}  // namespace hoplark
