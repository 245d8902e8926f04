#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Camera;
class Image;
class MiniGame;
class TrailRenderer;
class UiRect;

/// One swipe across the screen, as the trick games read it.
struct SwipeInfo {
    float lastAngle = 0;        ///< degrees clockwise from screen-up, in [0, 360)
    float NormalizedSpeed = 0;  ///< 1 for a quick swipe down to 0 for a slow one

    /// The angle snapped to one of `totalDirections` directions, in whole degrees; 0 directions give 0.
    int lastSnapAngle(int totalDirections) const;
    /// 100 for a swipe right on a direction, 0 halfway between two.
    float proAngleDifference(int totalDirections) const;
};

/// An area of a game's screen that turns a swipe during play into a `SwipeInfo` for the game, and shows it: a line
/// and an arrow from where it began that fade in and out, or a trail that follows the finger. Only a press that began
/// inside the area makes a swipe.
class SwipeScreen : public Component {
public:
    enum class eArrow { None, UIArrow, Trail };

    bool OverrideGameState = false;  ///< swipes count outside play too
    Ref<UiRect> DirectionLineParent;
    Ref<Image> DirectionLine, DirectionArrow;
    Ref<Node> TrailObject;         ///< carries the trail, which is on it or below it
    float DistanceError = 5;       ///< reference pixels, over the line's world scale, that a swipe must pass
    float swipeTime = 0.5f;        ///< seconds over which the speed falls from 1 to 0
    float swipeTimeOffset = 0.1f;  ///< seconds of grace before it starts to fall
    eArrow ArrowStyle = eArrow::UIArrow;
    float UIArrowFadeSpeed = 4;  ///< alpha a second
    bool firstClick = false;     ///< waiting for a press; a release arms it

    static void Describe(Schema<SwipeScreen>& type);
    /// The scene's one; empty without.
    static Ref<SwipeScreen> GetInstance();

    const SwipeInfo& LastSwipe() const { return newSwipe; }

    void OnCreate() override;
    void OnFrame() override;

private:
    /// From screen pixels to the reference screen's, over the line's scale.
    float Scaled(float pixels) const;
    void SendSwipe(Vec2 mouse);
    void AppearArrow();
    /// Keeps the trail under the finger, and on the screen while the camera moves.
    void FollowWithTrail(Vec2 mouse);

    SwipeInfo newSwipe;
    Ref<UiRect> RT;
    Ref<MiniGame> game_;
    Vec2 startClick_{0};
    float startTime_ = 0;
    float traceDistance_ = 0;
    bool pressInside_ = false;
    float DirAlpha = 0;
    bool ActivateVisualArrow = false;
    Ref<TrailRenderer> trail_;
    Ref<Camera> mainCamera_;
    Vec3 lastCameraPosition_{0};
    Quat lastCameraRotation_{1, 0, 0, 0};
};

}  // namespace hoplark
