/*
 * Dresses a copy of the player's character under this node, strips it down to the head and turns
 * that head with the joystick. OnStart launches the dressing as a routine that waits on the
 * character customizer, while OnFrame steers independently and does not wait for it.
 */
#include "lobby/ui/ZipMenuPlayerHead.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/ui/controls/CanvasJoystick.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void ZipMenuPlayerHead::Describe(Schema<ZipMenuPlayerHead>& type) {
    type.Field("minRotation", &ZipMenuPlayerHead::minRotation).Field("maxRotation", &ZipMenuPlayerHead::maxRotation);
}

void ZipMenuPlayerHead::OnCreate() {
    if (Owner().ChildCount() > 0) childRoot = Owner().Child(0);
}

void ZipMenuPlayerHead::OnStart() {
    Start(Dress());
}

// Both waits also end when the customizer disappears, since waiting on its state alone would then
// never finish. The instance is fetched again after the first wait for the same reason.
Routine ZipMenuPlayerHead::Dress() {
    if (!CharacterCustomizer::Instance()) co_return;
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsReady(); });
    Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer || !childRoot) co_return;
    customizer->RequestCustomization(customizer->playerCustomization, childRoot);
    co_await EndOfFrame();
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsFinished(); });
    co_await Seconds(kSettleSeconds);
    // This must follow the dressing, because it only reaches renderers that exist when it runs;
    // parts added later would keep their own layer and visibility.
    ShowHeadOnly();
    joystick = Scenes::Find<CanvasJoystick>();
    dressed_ = true;
}

void ZipMenuPlayerHead::ShowHeadOnly() {
    for (const Ref<MeshRenderer>& renderer : Owner().FindAll<MeshRenderer>()) {
        const std::string& name = renderer->Owner().Name();
        // Only the first renderer with "Body" in its name is hidden, whereas every "Appendix" is.
        if (!bodyFound && name.find("Body") != std::string::npos) {
            renderer->SetEnabled(false);
            bodyFound = true;
        }
        if (name.find("Appendix") != std::string::npos) renderer->SetEnabled(false);
        renderer->Owner().SetLayer(Owner().Layer());
    }
}

void ZipMenuPlayerHead::OnFrame() {
    if (!joystick) {
        joystick = Scenes::Find<CanvasJoystick>();
        return;
    }
    const float dt = Time::Delta();
    const Vec2 stick = joystick->Direction();
    Vec2 towards = lastVector;
    if (stick != Vec2(0)) {
        const Vec2 now = Normalized(stick);
        const Vec2 before = Normalized(storedVector);
        const float turn = hoplark::Angle(before, now);
        const float side = Cross(Vec3(before, 0), Vec3(now, 0)).z >= 0 ? 1.f : -1.f;
        // The sign opposes the turn, and the clamp applies to the eased result rather than the
        // target. With a turn of 90, side 1, dt 0.02 and angle 0, the target is -90 and the new
        // angle -1.8; holding such a target stops at minRotation.
        angle = Clamp(Lerp(angle, -(turn * side), dt), minRotation, maxRotation);
        lastVector = now;
        towards = now;
    } else {
        angle = Lerp(angle, 0, dt);
    }
    // The stored direction trails the stick at twice the angle's rate, so a turn counts only until
    // it catches up. With the stick released it keeps drifting to the last direction held.
    storedVector = Lerp(storedVector, towards, 2 * dt);
    if (childRoot) childRoot->SetLocalEuler({0, angle, 0});
}

}  // namespace hoplark
