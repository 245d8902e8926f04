#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Lets the player look around, within limits, by dragging or by turning the device.
class FPSCamera : public Component {
public:
    static constexpr Vec2 kNoPosition{-1, -1};

    bool isActivated = true;
    Ref<Node> currentCameraTranform;
    bool relativeToScreen = true;
    bool isLandScape = true;
    float horizontalSpeed = 100;  ///< degrees for a drag of the screen's size
    float verticalSpeed = 100;
    bool invertX = false;
    bool invertY = false;
    bool useGyroscope = false;
    float gyroSensitivity = 1;
    bool smoothMovement = false;
    float smoothSpeed = 2;
    Vec2 horizontalRange{-45, 45};  ///< degrees from the origin
    Vec2 verticalRange{-45, 45};
    bool debugShowGUI = false;
    bool debugShowLimits = true;  ///< as lines in the debug overlay
    float distance = 4;           ///< the length of those lines

    static void Describe(Schema<FPSCamera>& type);

    /// Local angles; or, with `lookAt`, a point to face.
    void SetNewOrigin(float orgin_x, float orgin_y, float orgin_z, bool lookAt);
    void Reset();
    void MoveCamera();
    Vec2 GetInteractPosition();
    float DistanceScaler() const { return relativeToScreen && !useGyroscope ? relativeSize : 1; }

    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;

private:
    static constexpr int kNoFinger = -1;

    void DrawLimits() const;

    Vec2 lastInteractPosition = kNoPosition;
    Vec2 deltaPosition{0};
    float relativeSize = 1;
    bool isTouching = false;
    int lastTouchIdx = kNoFinger;
    bool isDeactivated = false;
    Vec3 lastEuler{0};
    Vec3 addValue{0};
};

}  // namespace hoplark
