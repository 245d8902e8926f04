#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Camera;
class MiniGame;

/// The camera rig of a game scene. It makes timed moves from pose to pose (the intro sweep, the outro, a game's
/// swoop), and between moves follows either the gameplay pose, which games move about, or a pose handed over to snap
/// to.
class MiniGameCamera : public DebugBehaviour {
public:
    Ref<Node> GamePlayCamera;
    bool UseGamePlayCamera = false;
    Ref<Node> snapCamera;
    bool UseSnapCamera = false;
    bool Busy = false;  ///< a timed move runs

    static void Describe(Schema<MiniGameCamera>& type);
    /// The scene's rig; empty when it has none.
    static Ref<MiniGameCamera> GetInstance();

    Ref<MiniGame> miniGame();
    Ref<Camera> currentCamera();

    /// Moves from where the rig stands to the target's pose over so many seconds; with `FixedTime`, counted in
    /// physics steps. Without a working camera it goes there at once.
    void MoveToPose(Ref<Node> Target, float inSeconds, bool doPosition, bool doRotation, bool FixedTime);
    /// Puts the rig at the origin's pose first.
    void MoveFromToPose(Ref<Node> Origin, Ref<Node> Target, float inSeconds, bool doPosition, bool doRotation,
                        bool FixedTime);
    /// Follows the gameplay pose from now on; `fromCurrentPose` first moves that pose to where the rig stands, so the
    /// view does not jump.
    void ActivateGamePlayCamera(bool fromCurrentPose);
    /// Follows this pose instead, unless a snap pose is followed already.
    void SnapToObject(Ref<Node> SnapObject);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    bool CameraWorks();
    void Place(const Node& target, bool doPosition, bool doRotation);
    Routine MoveRoutine(Ref<Node> Target, float inSeconds, bool doPosition, bool doRotation, bool FixedTime);
    bool GamePaused();

    Ref<MiniGame> _miniGame;
    Ref<Camera> thisCamera;
    Running lastMove_;
};

}  // namespace hoplark
