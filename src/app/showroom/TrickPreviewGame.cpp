/*
 * Turns swipes into forced tricks on the jump controller and shows the outcome on a banner.
 * OnFrame watches the controller's animation clock and clears trickThisJump_ when that clock
 * starts over; SwipedScreen reads the flag to tell a first trick from one that interrupts another.
 * Both look the controller up while they hold none, so either may run first.
 */
#include "app/showroom/TrickPreviewGame.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "minigame/input/SwipeScreen.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {

void TrickPreviewGame::Describe(Schema<TrickPreviewGame>& type) {
    type.Base<MiniGame>()
        .Field("TrickSlots", &TrickPreviewGame::TrickSlots)
        .Field("TrickNames", &TrickPreviewGame::TrickNames)
        .Field("FailText", &TrickPreviewGame::FailText)
        .Field("SwipeSpeedAnimation", &TrickPreviewGame::SwipeSpeedAnimation)
        .Field("FailBefore", &TrickPreviewGame::FailBefore)
        .Field("Banner", &TrickPreviewGame::Banner)
        .Field("BannerAnimation", &TrickPreviewGame::BannerAnimation);
}

void TrickPreviewGame::OnFrame() {
    MiniGame::OnFrame();
    if (!controller_) controller_ = PlayerControllerTrickJump::GetInstance();
    if (!controller_) return;
    // A new jump starts its clock again, and may carry a trick of its own.
    if (controller_->AnimationStartTime < lastJumpTime_) trickThisJump_ = false;
    lastJumpTime_ = controller_->AnimationStartTime;
}

void TrickPreviewGame::SwipedScreen(const SwipeInfo& swipe) {
    if (GameState != eGameStates::Play || TrickSlots.empty()) return;
    if (!controller_) controller_ = PlayerControllerTrickJump::GetInstance();
    if (!controller_ || controller_->FailTrick) return;
    const int directions = static_cast<int>(TrickSlots.size());
    // Angle over sector width gives the slot, and the remainder folds a full turn back to the
    // start: with 8 slots, 90 / 45 is slot 2, while 360 / 45 = 8 becomes slot 0.
    const int direction = swipe.lastSnapAngle(directions) / (360 / directions) % directions;
    const float now = Time::Now();
    if (trickThisJump_) {
        const float length = controller_->TrickLength;
        // Elapsed time is scaled by the trick's speed before it is held against its length: at
        // length 1, speed 0.8 and FailBefore 0.5, a swipe fails the trick until 0.625 s have
        // passed. A length of zero or less counts as still under way.
        if (length <= 0 || (now - trickStart_) * controller_->trickSpeed < FailBefore * length) {
            controller_->TrickFail();
            Announce(FailText);
            return;
        }
    }
    controller_->trickSpeed = Lerp(SwipeSpeedAnimation.x, SwipeSpeedAnimation.y, swipe.NormalizedSpeed);
    controller_->DoForceTrick(TrickSlots[direction]);
    trickStart_ = now;
    trickThisJump_ = true;
    if (direction < static_cast<int>(TrickNames.size())) Announce(TrickNames[direction]);
}

void TrickPreviewGame::Announce(const std::string& text) {
    if (Banner) Banner->Text = text;
    if (BannerAnimation) BannerAnimation->SetTrigger("Show");
}

}  // namespace hoplark
