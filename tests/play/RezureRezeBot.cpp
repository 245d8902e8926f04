#include "play/RezureRezeBot.h"

#include "games/rezurereze/RezureReze.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

constexpr float kFirstTrickAbove = 0.9f;  ///< metres: the avatar is clearly off the bed and on its way up
constexpr float kNextTrickAbove = 1.3f;   ///< metres: enough flight left for one more trick
constexpr float kTrickUnderWay = 0.6f;    ///< game seconds a trick is given before the next swipe
constexpr int kOwnStep = 135;             ///< degrees from one swipe to the next of a player who ignores the arrows

}  // namespace

void RezureRezeBot::Decide() {
    PlayerControllerTrickJump* jumper = Jumper();
    RezureReze* game = Cached(game_);
    if (!jumper || !game) return;
    const bool rising = FollowBounce();
    if (game->GameState != MiniGame::eGameStates::Play || game->IsPaused() || !game->CurrentArrow.DisSceneObject)
        return;
    const float height = jumper->DistanceBetweenFloor;
    const bool first = tricksThisJump_ == 0 && rising && height > kFirstTrickAbove;
    const bool next = tricksThisJump_ > 0 && tricksThisJump_ < habits_.mostTricks && sinceSwipe_ > kTrickUnderWay &&
                      height > kNextTrickAbove;
    if (!first && !next) return;
    if (habits_.followArrows) {
        BeginSwipe(game->CurrentArrow.Angle);
    } else {
        ownDirection_ = (ownDirection_ + kOwnStep) % 360;
        BeginSwipe(ownDirection_);
    }
    ++tricksThisJump_;
}

}  // namespace hoplark
