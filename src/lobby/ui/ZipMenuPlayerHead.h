#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class CanvasJoystick;

/// The player's dressed head in the zip menu, which swings towards each turn of the stick and eases back to straight
/// ahead. The head is this node's first child; the menu's own camera sees it on this node's layer.
class ZipMenuPlayerHead : public DebugBehaviour {
public:
    float minRotation = -40;  ///< degrees
    float maxRotation = 60;   ///< degrees

    static void Describe(Schema<ZipMenuPlayerHead>& type);

    float Angle() const { return angle; }
    bool Dressed() const { return dressed_; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr float kSettleSeconds = 0.2f;

    Routine Dress();
    void ShowHeadOnly();

    bool bodyFound = false;
    bool dressed_ = false;
    Ref<Node> childRoot;
    Ref<CanvasJoystick> joystick;
    Vec2 storedVector{0};
    Vec2 lastVector{0};
    float angle = 0;
};

}  // namespace hoplark
