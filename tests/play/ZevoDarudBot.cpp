#include "play/ZevoDarudBot.h"

#include "games/zevodarud/FoamFlips.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

constexpr float kFirstTrickAbove = 0.9f;  ///< metres: the avatar is clearly off the bed and on its way up
constexpr float kNextTrickAbove = 1.6f;   ///< metres: enough flight left for one more trick
constexpr float kLinkedAt = 60;           ///< per cent of a trick, past the light's turn to "linked"
constexpr float kHastySeconds = 0.15f;    ///< game seconds between a hasty player's two swipes
constexpr float kLookSeconds = 0.3f;      ///< game seconds before a careful player looks at the light again
constexpr int kTurn = 135;                ///< degrees from one swipe to the next, round all eight directions
constexpr int kSlamDown = 180;

}  // namespace

void ZevoDarudBot::Decide() {
    PlayerControllerTrickJump* jumper = Jumper();
    FoamFlips* game = Cached(game_);
    if (!jumper || !game || game->IsPaused()) return;
    if (game->GameState == MiniGame::eGameStates::EndState) {
        if (habits_.slams && !slammed_ && driver_.Shows("Swipe to slam!")) {
            BeginSwipe(kSlamDown);
            slammed_ = true;
        }
        return;
    }
    const bool rising = FollowBounce();
    if (game->GameState != MiniGame::eGameStates::Play) return;
    const float height = jumper->DistanceBetweenFloor;
    const bool first = tricksThisJump_ == 0 && rising && height > kFirstTrickAbove;
    const bool linked = habits_.hasty ? sinceSwipe_ > kHastySeconds
                                      : sinceSwipe_ > kLookSeconds && game->CheckTrickEnding() >= kLinkedAt;
    const bool next = tricksThisJump_ > 0 && tricksThisJump_ < habits_.mostTricks && linked &&
                      (habits_.hasty || (rising && height > kNextTrickAbove));
    if (!first && !next) return;
    direction_ = (direction_ + kTurn) % 360;
    BeginSwipe(direction_);
    ++tricksThisJump_;
}

}  // namespace hoplark
