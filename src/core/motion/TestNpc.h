#pragma once

#include "core/animation/AnimatorSetup.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// A developer's aid: a figure that walks and turns on the spot, steered by four debug buttons.
class TestNpc : public DebugBehaviour {
public:
    float AngularSpeedIncrease = 1;  ///< degrees per second of pressing
    float SpeedIncrease = 0.1f;
    float MaximumSpeed = 2;

    static void Describe(Schema<TestNpc>& type);

    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;

private:
    bool Pressed(std::string_view caption, float x, float y) const;
    void Measure(Vec3 travelled);

    float _speed = 0;
    float _angle = 0;
    std::optional<AnimatorSetup> setup_;
};

}  // namespace hoplark
