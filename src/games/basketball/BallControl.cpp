/*
 * Serves balls through the base class while a separate ball on show is the one the player sees.
 * ShowThrowable hides the served ball's meshes once it is ready, and ThrowObject swaps the two
 * back, so that the flying ball is drawn and the one on show is gone.
 */
#include "games/basketball/BallControl.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "games/basketball/BasketBallBehaviour.h"

namespace hoplark {

void BallControl::Describe(Schema<BallControl>& type) {
    type.Base<ThrowableManager>()
        .Field("throwPos", &BallControl::throwPos)
        .Field("showBall", &BallControl::showBall)
        .Field("showBallPos", &BallControl::showBallPos);
}

void BallControl::OnStart() {
    ThrowableManager::OnStart();
    // Comes after the base's start, so that a place set here has the last word.
    if (throwPos) throwablePos = throwPos->Position();
}

void BallControl::SetDrawn(Node& ball, bool drawn) {
    for (const Ref<MeshRenderer>& mesh : ball.FindAll<MeshRenderer>(Include::Inactive)) mesh->SetEnabled(drawn);
}

Routine BallControl::ShowThrowable(Ref<Node> newObject) {
    if (!newObject) co_return;
    if (showBall) {
        if (showBallPos) showBall->SetPosition(showBallPos->Position());
        showBall->SetActive(true);
    }
    co_await Start(ThrowableManager::ShowThrowable(newObject));
    // The ball may have been destroyed during the wait, so it is tested again here and after the
    // next wait.
    if (!newObject) co_return;
    if (const Ref<BasketBallBehaviour> ball = newObject->Get<BasketBallBehaviour>()) ball->ResetBall();
    co_await EndOfFrame();
    if (newObject && showBall) SetDrawn(*newObject, false);
}

void BallControl::ThrowObject(Vec3 velocity, float timePercentage) {
    if (!currentObject) return;
    SetDrawn(*currentObject, true);
    currentObject->SetActive(true);
    if (showBall) showBall->SetActive(false);
    if (const Ref<BasketBallBehaviour> ball = currentObject->Get<BasketBallBehaviour>()) {
        ball->Init(timePercentage, *this);
    }
    // Comes last, so the ball is drawn, active and initialised when the base throws it.
    ThrowableManager::ThrowObject(velocity, timePercentage);
}

}  // namespace hoplark
