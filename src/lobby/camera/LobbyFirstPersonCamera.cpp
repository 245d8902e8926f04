/*
 * Moves the picture from the lobby's camera to one at the avatar's eyes and back, and lets the
 * player look round and tap letters in between. `StartFPS` starts `Enter`, which waits, calibrates
 * and swaps the cameras; from then on `OnLateFrame` runs `Blend` until the fade ends and
 * `LookRound` afterwards. `StopFPS` sends the same blend backwards, and `FinishFadeOut` hands the
 * picture back. `_transitionTick` is the blend's weight in both directions, 0 at the lobby's
 * camera and 1 at the eyes. Gyroscope samples go into a ring whose average steers the head, as a
 * rotation local to this node.
 */
#include "lobby/camera/LobbyFirstPersonCamera.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "lobby/collectibles/Collectible.h"
#include "lobby/collectibles/CollectibleManager.h"
#include "lobby/ui/UIManager.h"

namespace hoplark {
namespace {

constexpr float kCalibrationDelay = 0.1f;  ///< seconds for the attitude to settle before the blend starts
constexpr float kBodySwitch = 0.9f;        ///< of the blend in, where the body goes; and back, after the first tenth
constexpr float kTooFarShown = 1.5f;       ///< seconds that "come closer" stays up

}  // namespace

void LobbyFirstPersonCamera::Describe(Schema<LobbyFirstPersonCamera>& type) {
    type.Base<DebugBehaviour>()
        .Field("LobbyCamera", &LobbyFirstPersonCamera::LobbyCamera)
        .Field("UIManager", &LobbyFirstPersonCamera::uiManager)
        .Field("MaxDistanceCollectible", &LobbyFirstPersonCamera::MaxDistanceCollectible)
        .Field("PlayerBody", &LobbyFirstPersonCamera::PlayerBody)
        .Field("Hud", &LobbyFirstPersonCamera::Hud)
        .Field("smoothDepth", &LobbyFirstPersonCamera::smoothDepth)
        .Field("smoothRate", &LobbyFirstPersonCamera::smoothRate)
        .Field("smoothReduce", &LobbyFirstPersonCamera::smoothReduce)
        .Action("ToggleFPS", &LobbyFirstPersonCamera::ToggleFPS)
        .Action("StartFPS", &LobbyFirstPersonCamera::StartFPS)
        .Action("StopFPS", &LobbyFirstPersonCamera::StopFPS);
}

// Finds the parts by name, inactive ones included, and keeps both fields of view for the blend to
// run between. The depth is clamped before the history is sized, so the ring holds 2 to 256
// samples and the shift stays in range.
void LobbyFirstPersonCamera::OnCreate() {
    head_ = Owner().FindNamed("HeadCam", Include::Inactive);
    if (Hud) {
        lookHint_ = Hud->FindNamed("Look", Include::Inactive);
        allFound_ = Hud->FindNamed("AllFound", Include::Inactive);
        tooFar_ = Hud->FindNamed("TooFar", Include::Inactive);
    }
    if (head_) headCamera_ = head_->Get<Camera>();
    if (LobbyCamera) lobbyCamera_ = LobbyCamera->Find<Camera>(Include::Inactive);
    if (!headCamera_ || !lobbyCamera_) {
        DebugLogError("LobbyFirstPersonCamera: needs a HeadCam with a camera and the lobby's camera");
        return;
    }
    _headCameraFOV = headCamera_->FieldOfView;
    _lobbyCameraFOV = lobbyCamera_->FieldOfView;
    smoothDepth = std::clamp(smoothDepth, 1, 8);
    smoothHistory.assign(size_t{1} << smoothDepth, Quat{});
    ResetSmoothHistory();
}

// Ignored during a blend and the delay before it. `_fadeIn` keeps its value after a blend ends, so
// at rest it tells which view is showing.
void LobbyFirstPersonCamera::ToggleFPS() {
    if (_transition || !headCamera_) return;
    if (_fadeIn) {
        StopFPS();
    } else {
        StartFPS();
    }
}

void LobbyFirstPersonCamera::StartFPS() {
    if (!headCamera_ || _active) return;
    Owner().SetLocalRotation(Quat{});
    // The head starts with the lobby's field of view, so the swap of cameras does not change the
    // zoom.
    headCamera_->FieldOfView = _lobbyCameraFOV;
    ResetSmoothHistory();
    if (uiManager) uiManager->StartFPS();
    // Both flags are set before the routine starts, so a toggle during its delay is ignored.
    // `_active` stays false until the cameras are swapped, which keeps `OnLateFrame` idle until
    // then.
    _fadeIn = true;
    _transition = true;
    Start(Enter());
}

Routine LobbyFirstPersonCamera::Enter() {
    co_await Seconds(kCalibrationDelay);
    // Calibrating leaves the head in the lobby camera's pose, so it must come before the head is
    // switched on, or the picture would jump.
    CalibrateGyro();
    head_->SetActive(true);
    lobbyCamera_->SetEnabled(false);
    _transitionTick = 0;
    _transition = true;
    _fadeIn = true;
    _maskSwitch = false;
    _active = true;
}

void LobbyFirstPersonCamera::StopFPS() {
    if (!_active) return;
    head_->SetPosition(Owner().Position());
    // This node takes over the direction the player is looking in and the head is set straight
    // under it. The way back starts from this node's rotation at weight 1, so it begins with the
    // view as it was. The head's local rotation is cleared last because turning this node turns
    // its child too.
    Owner().SetRotation(head_->Rotation());
    head_->SetLocalRotation(Quat{});
    if (const Ref<CollectibleManager> missions = CollectibleManager::Instance()) missions->HideLetters();
    ShowHint(false);
    if (uiManager && uiManager->OverlayIconsRoot) {
        uiManager->OverlayIconsRoot->SetBool("Appear", false);
        uiManager->OverlayIconsRoot->SetBool("Quest", true);
    }
    _transition = true;
    _fadeIn = false;
    // The way out counts down from 1 to 0.
    _transitionTick = 1;
    _maskSwitch = false;
}

// The blend's last position falls just short of the eyes or past them, so the head is put exactly
// there.
void LobbyFirstPersonCamera::FinishFadeIn() {
    _transition = false;
    head_->SetPosition(Owner().Position());
    if (const Ref<CollectibleManager> missions = CollectibleManager::Instance()) missions->ShowLetterProgress();
    ShowHint(true);
}

void LobbyFirstPersonCamera::FinishFadeOut() {
    _transition = false;
    head_->SetPosition(Owner().Position());
    head_->SetRotation(Owner().Rotation());
    lobbyCamera_->SetEnabled(true);
    if (uiManager) uiManager->StopFPS();
    head_->SetActive(false);
    // Only now does `StartFPS` accept a new start, and `OnLateFrame` goes idle.
    _active = false;
}

void LobbyFirstPersonCamera::ShowHint(bool show) {
    if (show) UpdateHint();
    if (!show && tooFar_) tooFar_->SetActive(false);
    if (!Hud) return;
    if (const Ref<Animator> animator = Hud->Get<Animator>()) animator->SetBool("Appear", show);
}

// Without a manager, or before it is ready, the hint of how to look round stays up. This runs each
// frame while looking, so a node is switched only when its state differs from the one wanted.
void LobbyFirstPersonCamera::UpdateHint() {
    const Ref<CollectibleManager> missions = CollectibleManager::Instance();
    const bool allFound = missions && missions->IsReady() && !missions->LettersToFind();
    if (lookHint_ && lookHint_->IsActiveSelf() == allFound) lookHint_->SetActive(!allFound);
    if (allFound_ && allFound_->IsActiveSelf() != allFound) allFound_->SetActive(allFound);
}

void LobbyFirstPersonCamera::SayTooFar() {
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed("LetterTooFar");
    if (!tooFar_) return;
    tooFar_->SetActive(true);
    // The earlier timer is stopped so that a second tap gets its full time: with taps at 0 and 1 s
    // the message goes at 2.5 s, not at 1.5 s.
    tooFarHide_.Stop();
    tooFarHide_ = CallAfter(kTooFarShown, [this] { tooFar_->SetActive(false); });
}

// Our gyroscope's attitude already looks along +z with the world's up, so it serves as the view as it stands; only its
// heading has to be brought round to the avatar's.
void LobbyFirstPersonCamera::CalibrateGyro() {
    Owner().SetLocalRotation(Quat{});
    head_->SetLocalRotation(Input::GyroscopeAttitude());
    const Vec3 f = head_->Forward();
    // Only the heading is compared, with the height taken out of the look direction. If the
    // attitude looks 30 degrees to one side of the avatar's forward, this node turns 30 degrees
    // the other way, and the two headings meet.
    Owner().SetRotation(AngleAxis(AngleCalculation({f.x, 0, f.z}, Owner().Forward(), kUp), kUp) * Owner().Rotation());
    // The attitude was put on the head only to measure it; the head now goes to the lobby camera's
    // pose, where the blend begins.
    head_->SetPosition(lobbyCamera_->Owner().Position());
    head_->SetRotation(lobbyCamera_->Owner().Rotation());
}

float LobbyFirstPersonCamera::AngleCalculation(Vec3 from, Vec3 to, Vec3 up) {
    // The cross product points along `up` for a positive turn. From (0, 0, 1) to (1, 0, 0) about
    // (0, 1, 0) it is (0, 1, 0), so the result is +90; swapped, it is -90.
    const float side = Dot(up, Cross(from, to));
    if (side == 0) return 0;
    return side > 0 ? Angle(from, to) : -Angle(from, to);
}

// Fills every slot with the present attitude, so that the average starts there and not at old or
// blank samples.
void LobbyFirstPersonCamera::ResetSmoothHistory() {
    const Quat now = Input::GyroscopeAttitude();
    for (Quat& slot : smoothHistory) slot = now;
    smoothStep = 0;
    smoothTime = 0;
}

void LobbyFirstPersonCamera::PushSmoothAttitude() {
    smoothTime += Time::Delta();
    if (smoothTime < smoothRate || smoothHistory.empty()) return;
    // The remainder is carried over, which keeps the sampling rate steady across uneven frames. A
    // call takes one sample at most.
    smoothTime -= smoothRate;
    smoothHistory[smoothStep] = Input::GyroscopeAttitude();
    smoothStep = (smoothStep + 1) % static_cast<int>(smoothHistory.size());
}

Quat LobbyFirstPersonCamera::GetSmoothAttitude() const {
    return GetSmoothAttitude(smoothDepth - 1, 0);
}

// Averages 2^(depth + 1) neighbouring slots by halving. With `smoothDepth` 3 the call starts at
// depth 2 and splits into offsets 0 and 4, then 0, 2, 4 and 6, whose pairs cover slots 0 to 7 with
// equal weight. The ring's write position does not matter, as old and new samples count alike.
Quat LobbyFirstPersonCamera::GetSmoothAttitude(int depth, int offset) const {
    if (depth <= 0) return Slerp(smoothHistory[offset], smoothHistory[offset + 1], 0.5f);
    return Slerp(GetSmoothAttitude(depth - 1, offset), GetSmoothAttitude(depth - 1, offset + (1 << depth)), 0.5f);
}

Quat LobbyFirstPersonCamera::GetSuperSmoothAttitude(Quat previous) const {
    // A second smoothing on top of the average: at 60 frames a second and a `smoothReduce` of 16,
    // the view goes about 0.27 of the way each frame.
    return Slerp(previous, GetSmoothAttitude(), Time::Delta() * smoothReduce);
}

void LobbyFirstPersonCamera::OnLateFrame() {
    if (!_active) return;
    PushSmoothAttitude();
    if (_transition) {
        Blend();
    } else {
        LookRound();
    }
}

// One frame of the glide, which lasts about a second each way because the tick moves by the
// frame's time.
void LobbyFirstPersonCamera::Blend() {
    const Node& lobby = lobbyCamera_->Owner();
    head_->SetPosition(Lerp(lobby.Position(), Owner().Position(), _transitionTick));
    headCamera_->FieldOfView = Lerp(_lobbyCameraFOV, _headCameraFOV, _transitionTick);
    if (_fadeIn) {
        head_->SetLocalRotation(
            Slerp(Inverse(Owner().Rotation()) * lobby.Rotation(), GetSmoothAttitude(), _transitionTick));
        if (!_maskSwitch && _transitionTick > kBodySwitch) {
            if (PlayerBody) PlayerBody->SetActive(false);
            _maskSwitch = true;
        } else if (_transitionTick > 1) {
            FinishFadeIn();
        }
        _transitionTick += Time::Delta();
    } else {
        head_->SetRotation(Slerp(lobby.Rotation(), Owner().Rotation(), _transitionTick));
        if (!_maskSwitch && _transitionTick < kBodySwitch) {
            if (PlayerBody) PlayerBody->SetActive(true);
            _maskSwitch = true;
        } else if (_transitionTick < 0) {
            FinishFadeOut();
        }
        _transitionTick -= Time::Delta();
    }
}

void LobbyFirstPersonCamera::LookRound() {
    head_->SetLocalRotation(GetSuperSmoothAttitude(head_->LocalRotation()));
    // The word may be spelt, and paid, while the player looks round.
    UpdateHint();
    for (const Touch& touch : Input::Touches()) {
        // Only the start of a touch counts, so a finger held or dragged does not tap again.
        if (touch.Phase == TouchPhase::Began) GetClosestCollectible(headCamera_->ScreenRay(touch.Position));
    }
}

// The ray has no limit in length, so that a letter out of reach is still hit and can be answered.
// The nearest hit is picked by distance, without relying on the order of the hits.
void LobbyFirstPersonCamera::GetClosestCollectible(const Ray& ray) {
    const std::vector<RayHit> hits =
        Physics::CastRayThrough(ray, Physics::kUnlimited, LayerMask::Of({"FPSCollectible"}));
    // A tap that meets no letter does nothing.
    if (hits.empty()) return;
    const auto nearest =
        std::ranges::min_element(hits, [](const RayHit& a, const RayHit& b) { return a.Distance < b.Distance; });
    ProcessCollectible(*nearest);
}

void LobbyFirstPersonCamera::ProcessCollectible(const RayHit& hit) {
    if (!hit.Other) return;
    // The collider may sit on a node below the letter's own, so the search goes upward.
    const Ref<Collectible> collectible = hit.Other->Owner().FindAbove<Collectible>();
    if (!collectible) return;
    // The limit itself is out of reach: with 10, a letter at 9.9 is collected and one at 10 is
    // not.
    if (hit.Distance >= MaxDistanceCollectible) {
        SayTooFar();
        return;
    }
    collectible->Collect();
}

}  // namespace hoplark
