#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class Camera;
class UIManager;
struct Ray;
struct RayHit;

/// The lobby's first-person view: the picture glides from the follow camera into a camera at the avatar's eyes, the
/// body goes out of sight, and the player looks round by the gyroscope (on a desktop, a right-button drag), heavily
/// smoothed. A tap on a floating letter of the hunt within reach collects it. Sits on a node at the avatar's eyes whose
/// child "HeadCam" carries the head camera.
class LobbyFirstPersonCamera : public DebugBehaviour {
public:
    Ref<Node> LobbyCamera;  ///< holds the lobby's camera
    Ref<UIManager> uiManager;
    float MaxDistanceCollectible = 10;  ///< the farthest a tap collects a letter
    Ref<Node> PlayerBody;               ///< hidden in first person
    /// The view's part of the screen, shown by its "Appear": the way out, and the hint of how to look round ("Look"),
    /// or that all are found ("AllFound"); "TooFar" comes up a moment for a tap on a letter out of reach.
    Ref<Node> Hud;
    int smoothDepth = 3;       ///< the history holds 2^depth samples
    float smoothRate = 0.02f;  ///< seconds between two samples
    float smoothReduce = 16;   ///< per second, how closely the view follows the smoothed attitude

    static void Describe(Schema<LobbyFirstPersonCamera>& type);

    void ToggleFPS();
    void StartFPS();
    void StopFPS();
    bool IsActive() const { return _active; }
    bool IsBlending() const { return _transition; }
    bool IsLooking() const { return _active && !_transition; }
    Ref<Node> HeadCam() const { return head_; }

    void CalibrateGyro();
    /// Degrees from `from` to `to`, signed as turning about `up`.
    static float AngleCalculation(Vec3 from, Vec3 to, Vec3 up);
    void ResetSmoothHistory();
    void PushSmoothAttitude();
    Quat GetSmoothAttitude() const;
    Quat GetSmoothAttitude(int depth, int offset) const;
    Quat GetSuperSmoothAttitude(Quat previous) const;
    void GetClosestCollectible(const Ray& ray);
    void ProcessCollectible(const RayHit& hit);
    void FinishFadeIn();
    void FinishFadeOut();

    void OnCreate() override;
    void OnLateFrame() override;

private:
    Routine Enter();
    void Blend();
    void LookRound();
    void ShowHint(bool show);
    /// Says how to look round while there are letters to catch, and that all are found when there are none.
    void UpdateHint();
    void SayTooFar();

    Ref<Node> head_;
    Ref<Camera> headCamera_, lobbyCamera_;
    Ref<Node> lookHint_, allFound_, tooFar_;
    Running tooFarHide_;
    float _headCameraFOV = 60, _lobbyCameraFOV = 60;
    bool _transition = false, _fadeIn = false, _maskSwitch = false, _active = false;
    float _transitionTick = 0;
    std::vector<Quat> smoothHistory;
    int smoothStep = 0;
    float smoothTime = 0;
};

}  // namespace hoplark
