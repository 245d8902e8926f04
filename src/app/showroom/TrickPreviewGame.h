#pragma once

#include <string>
#include <vector>

#include "minigame/game/MiniGame.h"

namespace hoplark {

class Animator;
class Label;
class PlayerControllerTrickJump;

/// A stand-in for a trick game, in which the tricks of the avatar can be tried on their own: each swipe in the air
/// forces the trick of its direction, at a speed that grows with the swipe's, and names it on a banner. A second
/// swipe before the trick under way is half done fails it, as it does in the trick games. Nothing is scored.
class TrickPreviewGame : public MiniGame {
public:
    std::vector<int> TrickSlots;          ///< the controller's trick for each direction, clockwise from screen-up
    std::vector<std::string> TrickNames;  ///< what the banner says for each direction
    std::string FailText = "Wobble!";
    Vec2 SwipeSpeedAnimation{0.8f, 1.2f};  ///< the trick's speed for the slowest and the quickest swipe
    float FailBefore = 0.5f;               ///< share of the trick under way before which the next swipe fails it
    Ref<Label> Banner;
    Ref<Animator> BannerAnimation;  ///< its trigger "Show" pops the banner up

    static void Describe(Schema<TrickPreviewGame>& type);

    void SwipedScreen(const SwipeInfo& swipe) override;
    void OnFrame() override;

private:
    void Announce(const std::string& text);

    Ref<PlayerControllerTrickJump> controller_;
    float trickStart_ = 0;
    bool trickThisJump_ = false;
    float lastJumpTime_ = 0;
};

}  // namespace hoplark
