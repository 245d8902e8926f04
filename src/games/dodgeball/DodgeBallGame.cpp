/*
 * Steps the current game state each frame and links it to the throw controller and the camera. A
 * throw in play releases the avatar and swoops the camera back, and the end of the time sets
 * endJumpAsked_, which GameOverFrame passes on at each step.
 */
#include "games/dodgeball/DodgeBallGame.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/throwing/PlayerThrowController.h"

namespace hoplark {

void DodgeBallGame::Describe(Schema<DodgeBallGame>& type) {
    type.Base<MiniGame>();
}

void DodgeBallGame::OnCreate() {
    MiniGame::OnCreate();
}

Ref<PlayerThrowController> DodgeBallGame::Thrower() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!thrower_) thrower_ = Scenes::Find<PlayerThrowController>();
    return thrower_;
}

void DodgeBallGame::SwoopCamera(const Ref<Node>& pose) {
    if (const Ref<MiniGameCamera> camera = gameCamera()) camera->MoveToPose(pose, kSwoopSeconds, true, true, true);
}

void DodgeBallGame::BallThrown() {
    // A throw reported after play has ended must not pull the camera back to the court.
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
        case eGameStates::None: AfterGameOnLanding(); break;
        default: break;
    }
}

void DodgeBallGame::GameOverFrame() {
    // The game can end with a ball still in hand, so it is released before the landing is handled.
    if (const Ref<PlayerThrowController> thrower = Thrower(); thrower && thrower->holdingBall) thrower->LetGo();
    GameOverOnLanding(endJumpAsked_);
}

}  // namespace hoplark
