#pragma once

#include <optional>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class UiGroup;
class UiRect;
struct Touch;

/// The on-screen stick. The first finger that comes down in its rectangle has it until it lifts; while none does, the
/// arrow keys and WASD move it. Its first child is the base, and the base's first child the nub.
class CanvasJoystick : public DebugBehaviour {
public:
    bool StaticCenter = false;  ///< if not, the centre jumps to where the finger comes down
    bool RelocateVisual = true;
    bool Analogue = true;       ///< if not, the direction is 1 long or zero
    bool MovingCenter = false;  ///< the centre follows a finger that strays
    bool FadeAway = false;
    bool Hide = false;
    float DeadzonePercentage = 0.1f;   ///< in radii
    float MovingCenterPercentage = 1;  ///< radii beyond the rim at which the centre begins to follow

    static void Describe(Schema<CanvasJoystick>& type);

    /// At most 1 long, with y up.
    Vec2 Direction() const { return _direction; }
    void ChangeSize(bool small);

    void ResetJoystick();
    void SetJoystick(int newID, Vec3 centerPos);
    void Calculate(Vec3 centerPos, Vec3 newPos);

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override { ResetJoystick(); }

private:
    static constexpr int kNoFinger = -1;

    /// Where the finger that has the stick is, after giving the stick to a new one if it was free.
    std::optional<Vec3> TrackFinger();
    Vec3 PlaceOf(const Touch& touch) const;
    void Deflect(Vec2 radii);

    int _fingerID = kNoFinger;
    Vec3 _startPos{0};
    Vec2 _direction{0};
    float _magnitude = 1;  ///< the base's radius, in its own units
    float _scale = 1;      ///< from those to the world's
    float _alpha = 1;
    bool _small = false;
    bool _overlayMode = true;
    Ref<UiGroup> group_;
    Ref<UiRect> area_, base_, nub_;
};

/// The setting for a smaller stick, on the node of its toggle.
class CanvasJoystickResizer : public Component {
public:
    static void Describe(Schema<CanvasJoystickResizer>& type);

    void ChangeSize(bool resize);

    void OnStart() override;

private:
    Ref<CanvasJoystick> joystick_;
};

}  // namespace hoplark
