/*
 * Steers an animated figure by hand. The buttons in `OnGui` change the speed and angle, `OnFrame`
 * passes both to the animator setup, and `Measure` replaces the speed with the one the animation
 * reached and turns the node to the angle.
 */
#include "core/motion/TestNpc.h"

#include "engine/gui/Gui.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void TestNpc::Describe(Schema<TestNpc>& type) {
    type.Base<DebugBehaviour>()
        .Field("AngularSpeedIncrease", &TestNpc::AngularSpeedIncrease)
        .Field("SpeedIncrease", &TestNpc::SpeedIncrease)
        .Field("MaximumSpeed", &TestNpc::MaximumSpeed);
}

void TestNpc::OnStart() {
    const Ref<Animator> animator = Owner().Get<Animator>();
    const Ref<Node> controller = Scenes::FindTagged("GameController");
    setup_.emplace(animator, controller ? controller->Get<HashIDs>() : nullptr);
    // The distance travelled is used only to measure speed; the node's position is not changed.
    if (animator) animator->Travelled.Connect(*this, [this](Vec3 travelled) { Measure(travelled); });
}

void TestNpc::OnFrame() {
    if (setup_) setup_->Setup(_speed, _angle);
}

void TestNpc::OnGui() {
    const float faster = Time::Delta() * SpeedIncrease, turn = Time::Delta() * AngularSpeedIncrease;
    // At the default rate, a press seen in a frame of 0.02 seconds adds 0.002.
    if (Pressed("Up", 100, 0)) _speed = Clamp(_speed + faster, 0, MaximumSpeed);
    if (Pressed("Right", 200, 100)) _angle += turn;
    if (Pressed("Down", 100, 200)) _speed = Clamp(_speed - faster, 0, MaximumSpeed);
    if (Pressed("Left", 0, 100)) _angle -= turn;
}

bool TestNpc::Pressed(std::string_view caption, float x, float y) const {
    constexpr float kSide = 50;
    constexpr float kFittingFontSize = 12;
    // A copy, so the smaller font stays out of the shared skin.
    GuiStyle style = GuiSkin::Button();
    style.FontSize = kFittingFontSize;
    const bool pressed = Gui::Button({x, y, kSide, kSide}, caption, style);
    if (pressed) DebugLog(caption);
    return pressed;
}

void TestNpc::Measure(Vec3 travelled) {
    constexpr float kShortestFrame = 0.001f;
    // The lower bound avoids dividing by a frame time of zero. Travelling 0.05 in 0.025 seconds
    // gives a speed of 2.
    _speed = Length(travelled) / std::max(kShortestFrame, Time::Delta());
    Owner().SetRotation(AngleAxis(_angle, kUp));
}

}  // namespace hoplark
