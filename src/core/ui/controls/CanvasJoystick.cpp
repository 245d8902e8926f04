/*
 * Turns a finger, or else the stick input, into a direction at most 1 long and moves the nub to
 * match. Each frame OnFrame refreshes the scale and resting centre, lets TrackFinger claim or
 * follow a touch, and passes the offset through Calculate and Deflect; without a finger, the input
 * goes to Deflect directly. The resizer shares the stored size setting with the stick, which reads
 * it at start.
 */
#include "core/ui/controls/CanvasJoystick.h"

#include "core/extensions/HierarchyExtensions.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr std::string_view kSmallKey = "SmallJoystick";
constexpr float kSmallScale = 0.75f;

bool PrefersSmall() {
    return StoredSettings::Current().GetInt(kSmallKey) == 1;
}

}  // namespace

void CanvasJoystick::Describe(Schema<CanvasJoystick>& type) {
    type.Base<DebugBehaviour>()
        .Field("StaticCenter", &CanvasJoystick::StaticCenter)
        .Field("RelocateVisual", &CanvasJoystick::RelocateVisual)
        .Field("Analogue", &CanvasJoystick::Analogue)
        .Field("MovingCenter", &CanvasJoystick::MovingCenter)
        .Field("FadeAway", &CanvasJoystick::FadeAway)
        .Field("Hide", &CanvasJoystick::Hide)
        .Field("DeadzonePercentage", &CanvasJoystick::DeadzonePercentage)
        .Field("MovingCenterPercentage", &CanvasJoystick::MovingCenterPercentage)
        .Action("ChangeSize", &CanvasJoystick::ChangeSize);
}

void CanvasJoystick::OnStart() {
    area_ = Owner().Get<UiRect>();
    base_ = Owner().Child(0)->Get<UiRect>();
    nub_ = base_->Owner().Child(0)->Get<UiRect>();
    group_ = Owner().Get<UiGroup>();
    // Half the width serves as the radius, so the base is taken to be round.
    _magnitude = base_->Area().width / 2;
    DeadzonePercentage = std::abs(DeadzonePercentage);
    if (const Ref<Canvas> canvas = ComponentExtensions::GetComponentInParents<Canvas>(*this, true))
        _overlayMode = canvas->IsOverlay();
    ChangeSize(PrefersSmall());
}

void CanvasJoystick::ChangeSize(bool small) {
    // Before OnStart there is no base, and the test returns without recording the size, so that
    // OnStart can still apply the stored one. Afterwards the exchange makes a repeated call
    // harmless; otherwise the factor would be applied again.
    if (!base_ || std::exchange(_small, small) == small) return;
    Node& base = base_->Owner();
    // Multiplying keeps whatever scale the base was given: 2 becomes 1.5 when small, and 1.5 /
    // 0.75 is 2 again.
    base.SetLocalScale(base.LocalScale() * (small ? kSmallScale : 1 / kSmallScale));
}

void CanvasJoystick::OnFrame() {
    if (Hide) {
        if (FadeAway) _alpha = 0;
        if (group_) group_->Opacity = 0;
        return ResetJoystick();
    }
    // The window may be resized at any time, which moves and scales the base.
    _scale = base_->Owner().WorldScale().x;
    // While a finger has the stick, the centre must not be reread from the base, which may stay
    // elsewhere when RelocateVisual is off.
    if (_fingerID == kNoFinger) _startPos = base_->Owner().Position();

    if (const auto finger = TrackFinger()) {
        Calculate(_startPos, *finger);
    } else {
        // The reset comes first because it clears the direction that Deflect then sets. It also
        // starts the fade, which any deflection cancels.
        ResetJoystick();
        Deflect(Input::Stick());
        if (_direction != Vec2(0)) _alpha = 1;
    }
    nub_->SetOffset(_direction * _magnitude);
    if (group_) group_->Opacity = _alpha;
}

std::optional<Vec3> CanvasJoystick::TrackFinger() {
    for (const Touch& touch : Input::Touches()) {
        const bool takes = _fingerID == kNoFinger && touch.Phase == TouchPhase::Began &&
                           (area_->ContainsScreenPoint(touch.Position) || base_->ContainsScreenPoint(touch.Position));
        if (takes) SetJoystick(touch.FingerId, PlaceOf(touch));
        // A finger that comes down just after another has lifted gets the same id, but not the stick.
        if (touch.FingerId == _fingerID && !touch.IsOver()) return PlaceOf(touch);
    }
    return std::nullopt;
}

Vec3 CanvasJoystick::PlaceOf(const Touch& touch) const {
    // On an overlay canvas, screen points serve as world positions. Otherwise the touch is
    // projected onto the area, and if that fails the current centre stands in, which means no
    // deflection.
    return _overlayMode ? Vec3(touch.Position, 0) : area_->ScreenToWorld(touch.Position).value_or(_startPos);
}

void CanvasJoystick::ResetJoystick() {
    _fingerID = kNoFinger;
    _direction = Vec2(0);
    // Fades by one unit of opacity per second, so a full fade takes a second.
    if (FadeAway) _alpha = MoveTowards(_alpha, 0.f, Time::Delta());
}

void CanvasJoystick::SetJoystick(int newID, Vec3 centerPos) {
    _fingerID = newID;
    _alpha = 1;
    _direction = Vec2(0);
    if (!StaticCenter) _startPos = centerPos;
    if (RelocateVisual) base_->Owner().SetPosition(_startPos);
}

void CanvasJoystick::Calculate(Vec3 centerPos, Vec3 newPos) {
    // Both positions are in world units, so the radius is scaled to match. With a magnitude of 100
    // and a scale of 0.5 it is 50, and a finger 25 away is half deflected.
    const float radius = _magnitude * _scale;
    if (radius == 0) return;
    const Vec2 radii = Vec2(Owner().DirectionToLocal(newPos - centerPos)) / radius;
    if (MovingCenter) {
        const float leash = 1 + MovingCenterPercentage;
        // With a radius of 50 and a leash of 2, a finger 150 from the centre is 3 radii out. The
        // centre moves 50 towards it, leaving 100, or 2 radii.
        if (Length(radii) > leash) _startPos = newPos - (newPos - centerPos) * (leash / Length(radii));
        base_->Owner().SetPosition(_startPos);
    }
    Deflect(radii);
}

void CanvasJoystick::Deflect(Vec2 radii) {
    _direction = ClampLength(radii, 1);
    // The dead zone is tested before normalising, or the slightest touch would give full
    // deflection without Analogue. With a limit of 0.1, a length of 0.05 becomes 0, while 0.4
    // stays 0.4, or becomes 1 when not Analogue.
    if (Length(_direction) < DeadzonePercentage) _direction = Vec2(0);
    if (!Analogue) _direction = Normalized(_direction);
}

void CanvasJoystickResizer::Describe(Schema<CanvasJoystickResizer>& type) {
    type.Action("ChangeSize", &CanvasJoystickResizer::ChangeSize);
}

void CanvasJoystickResizer::OnStart() {
    // The stick may be put away while the settings are open.
    joystick_ = Scenes::Find<CanvasJoystick>(Include::Inactive);
    Owner().Get<Toggle>()->SetOn(PrefersSmall());
}

void CanvasJoystickResizer::ChangeSize(bool resize) {
    if (joystick_) joystick_->ChangeSize(resize);
    // Stored even if no stick was found; one that starts later picks it up in OnStart.
    StoredSettings::Current().SetInt(kSmallKey, resize ? 1 : 0);
}

}  // namespace hoplark
