#include "games/dodgeball/DodgeBallGame.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/throwing/PlayerThrowController.h"
#include "platform/Clock.h"

namespace hoplark {
namespace {

const Vec3 kEndTurn{0, 315, 0};  // degrees: a time-up's end jump lands facing the camera's corner

}  // namespace

void DodgeBallGame::Describe(Schema<DodgeBallGame>& type) {
    type.Base<MiniGame>();
}

void DodgeBallGame::OnCreate() {
    MiniGame::OnCreate();
}

Ref<PlayerThrowController> DodgeBallGame::Thrower() {
    if (!thrower_) thrower_ = Scenes::Find<PlayerThrowController>();
    return thrower_;
}

void DodgeBallGame::SwoopCamera(const Ref<Node>& pose) {
    if (const Ref<MiniGameCamera> camera = gameCamera()) camera->MoveToPose(pose, kSwoopSeconds, true, true, true);
}

void DodgeBallGame::BallThrown() {
    if (GameState != eGameStates::Play) return;
    if (const Ref<PlayerThrowController> thrower = Thrower()) thrower->LetGo();
    SwoopCamera(GamePlayCamera);
}

void DodgeBallGame::TimesUp() {
    MiniGame::TimesUp();
    // No ball has knocked the avatar over, so nothing else would take it to its end position.
    endJumpAsked_ = true;
}

void DodgeBallGame::OnFrame() {
    if (IsPaused() || !SceneFadeDone) return;
    StartThemeInIntro();
    IntroGameStates();
    switch (GameState) {
        case eGameStates::Play: PlayStep(); break;
        case eGameStates::GameOver: GameOverFrame(); break;
        case eGameStates::None: AfterGameFrame(); break;
        default: break;
    }
}

void DodgeBallGame::GameOverFrame() {
    if (endDateTime == 0) endDateTime = Clock::Current().UnixMs();
    if (const Ref<PlayerThrowController> thrower = Thrower(); thrower && thrower->holdingBall) thrower->LetGo();
    MiniGameAvatar* avatar = Avatar();
    if (endJumpAsked_ && !interuptEnding && avatar) {
        interuptEnding = true;
        Vec3 middle = EndLocation;
        if (const Ref<CourtPlacer> court = CourtPlacer::GetInstance(); court && court->CellCount() > 0) {
            middle = court->CellPosition(court->CellCount() / 2);
        }
        avatar->JumpToEnd(middle, kEndTurn);
        avatar->StandStill();
    }
    if (!outroMoved_) {
        outroMoved_ = true;
        if (const Ref<MiniGameCamera> camera = gameCamera()) {
            camera->MoveToPose(CameraOutro, kOutroSeconds, true, true, true);
        }
    }
    if (!avatar || !avatar->ReachedEndPosition()) return;
    RankResult();
    Start(EndDisplayScore());
    GameState = eGameStates::None;
}

void DodgeBallGame::AfterGameFrame() {
    const Ref<MiniGameCamera> camera = gameCamera();
    if (camera && !camera->Busy && CameraOutro) camera->SnapToObject(CameraOutro);
    MiniGameAvatar* avatar = Avatar();
    if (ConfettieSpawned || !avatar || !avatar->ReachedEndPosition() || ScoreID < 1) return;
    const Ref<Node>& confetti = ScoreID == 1 ? EndVisuals.MediumConfetti : EndVisuals.HighConfetti;
    if (confetti) confetti->Copy(avatar->AvatarCentre(), kNoRotation);
    ConfettieSpawned = true;
}

}  // namespace hoplark
