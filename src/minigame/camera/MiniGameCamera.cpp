/*
 * Drives the mini-game's camera node in one of three ways: a timed move to a pose, a copy of
 * GamePlayCamera, or a copy of a snap object. The move runs as a routine and sets Busy, which
 * keeps OnLateFrame from writing the pose meanwhile. Otherwise OnLateFrame copies the pose of the
 * source that the two Use flags select. A paused MiniGame holds both the move and the copying.
 */
#include "minigame/camera/MiniGameCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {
namespace {

// Held by the current World as a service instead of in a static variable, and filled by a scene
// search on first use.
struct Shared {
    Ref<MiniGameCamera> instance;
};

}  // namespace

void MiniGameCamera::Describe(Schema<MiniGameCamera>& type) {
    type.Base<DebugBehaviour>()
        .Field("GamePlayCamera", &MiniGameCamera::GamePlayCamera)
        .Field("UseGamePlayCamera", &MiniGameCamera::UseGamePlayCamera)
        .Field("snapCamera", &MiniGameCamera::snapCamera)
        .Field("UseSnapCamera", &MiniGameCamera::UseSnapCamera)
        .Action("ActivateGamePlayCamera", &MiniGameCamera::ActivateGamePlayCamera)
        .Action("SnapToObject", &MiniGameCamera::SnapToObject);
}

Ref<MiniGameCamera> MiniGameCamera::GetInstance() {
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<MiniGameCamera>();
    return shared.instance;
}

// Searched for again on each call until a game is found, so the camera may exist before its
// MiniGame.
Ref<MiniGame> MiniGameCamera::miniGame() {
    if (!_miniGame) _miniGame = MiniGame::GetInstance();
    return _miniGame;
}

Ref<Camera> MiniGameCamera::currentCamera() {
    if (!thisCamera) thisCamera = Owner().Get<Camera>();
    return thisCamera;
}

// The Camera on the same node is switched on and off together with this component.
void MiniGameCamera::OnEnable() {
    if (const Ref<Camera> camera = currentCamera()) camera->SetEnabled(true);
}

void MiniGameCamera::OnDisable() {
    if (const Ref<Camera> camera = currentCamera()) camera->SetEnabled(false);
}

bool MiniGameCamera::CameraWorks() {
    const Ref<Camera> camera = currentCamera();
    return camera && camera->IsLive();
}

void MiniGameCamera::Place(const Node& target, bool doPosition, bool doRotation) {
    if (doPosition) Owner().SetPosition(target.Position());
    if (doRotation) Owner().SetRotation(target.Rotation());
}

void MiniGameCamera::MoveToPose(Ref<Node> Target, float inSeconds, bool doPosition, bool doRotation, bool FixedTime) {
    if (!Target) return;
    if (!CameraWorks()) {
        DebugLogWarning("Cant find the camera");
        // Without a working camera no routine is started; the node takes the target's pose at
        // once, so callers still get the end result.
        Place(*Target, doPosition, doRotation);
        return;
    }
    lastMove_ = Start(MoveRoutine(Target, inSeconds, doPosition, doRotation, FixedTime));
}

void MiniGameCamera::MoveFromToPose(Ref<Node> Origin, Ref<Node> Target, float inSeconds, bool doPosition,
                                    bool doRotation, bool FixedTime) {
    if (!Target) return;
    if (!CameraWorks()) {
        DebugLogWarning("Cant find the camera");
        Place(*Target, doPosition, doRotation);
        return;
    }
    // Must come before the routine, which takes the node's current pose as its start. With no
    // Origin the move begins where the camera stands, as in MoveToPose.
    if (Origin) Place(*Origin, doPosition, doRotation);
    lastMove_ = Start(MoveRoutine(Target, inSeconds, doPosition, doRotation, FixedTime));
}

void MiniGameCamera::ActivateGamePlayCamera(bool fromCurrentPose) {
    if (GamePlayCamera) {
        if (fromCurrentPose) {
            // The gameplay camera is brought here first, so copying its pose in OnLateFrame causes
            // no jump.
            GamePlayCamera->SetPosition(Owner().Position());
            GamePlayCamera->SetRotation(Owner().Rotation());
        }
        if (!GamePlayCamera->IsActiveSelf()) GamePlayCamera->SetActive(true);
    }
    // The two flags are set as a pair, here and in SnapToObject, so that one source is in charge.
    UseGamePlayCamera = true;
    UseSnapCamera = false;
}

void MiniGameCamera::SnapToObject(Ref<Node> SnapObject) {
    // While a snap is on, another object is ignored; ActivateGamePlayCamera has to end the snap
    // first.
    if (UseSnapCamera || !SnapObject) return;
    snapCamera = SnapObject;
    if (!snapCamera->IsActiveSelf()) snapCamera->SetActive(true);
    UseSnapCamera = true;
    UseGamePlayCamera = false;
}

bool MiniGameCamera::GamePaused() {
    const Ref<MiniGame> game = miniGame();
    return game && game->IsPaused();
}

Routine MiniGameCamera::MoveRoutine(Ref<Node> Target, float inSeconds, bool doPosition, bool doRotation,
                                    bool FixedTime) {
    // Cleared so that the camera rests at the target afterwards instead of going back to
    // GamePlayCamera. UseSnapCamera is left alone, so a snap that was on takes over again when
    // Busy falls.
    UseGamePlayCamera = false;
    Busy = true;
    const Vec3 startPosition = Owner().Position();
    const Quat startRotation = Owner().Rotation();
    for (float t = 0; t < 1;) {
        // A pause holds the move where it is.
        while (GamePaused()) co_await NextFrame();
        // FixedTime advances by the same nominal frame length each time, scaled by the game's
        // time, however long the real frame took.
        const float step = FixedTime ? kFrameSeconds * Time::Scale() : Time::Delta();
        // A step of 0.02 seconds in a 2 second move adds 0.01; a duration of 0 or less ends the
        // move in one step.
        t += inSeconds > 0 ? step / inSeconds : 1;
        // If the target vanishes the camera stays where it got to, and Busy is still cleared
        // below.
        if (!Target) break;
        // The target is read afresh at every step, so a moving one is followed to where it ends.
        if (doPosition) Owner().SetPosition(Lerp(startPosition, Target->Position(), t));
        if (doRotation) Owner().SetRotation(Lerp(startRotation, Target->Rotation(), t));
        co_await NextFrame();
    }
    Busy = false;
}

void MiniGameCamera::OnLateFrame() {
    if (Busy || GamePaused()) return;
    // The gameplay camera is tried first; a flag whose node is missing leaves the pose to the
    // snap, or unchanged.
    if (UseGamePlayCamera && GamePlayCamera) {
        Place(*GamePlayCamera, true, true);
    } else if (UseSnapCamera && snapCamera) {
        Place(*snapCamera, true, true);
    }
}

}  // namespace hoplark
