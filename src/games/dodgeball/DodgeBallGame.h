#pragma once

#include "minigame/game/MiniGame.h"
#include "minigame/throwing/BallThrowingGame.h"

namespace hoplark {

class PlayerThrowController;

/// The dodge-ball game in which the avatar throws back. It bounces about the court as in every court game, catches
/// a ball that it lands on, and throws it with a swipe; a thrown ball comes back off the walls and rolls to rest on a
/// bed, to be caught again. Balls that reach a wall score. A ball that gets through to the avatar ends the game, and
/// so does the clock.
class DodgeBallGame : public MiniGame, public BallThrowingGame {
public:
    static constexpr float kSwoopSeconds = 0.3f;

    static void Describe(Schema<DodgeBallGame>& type);

    void SwoopCamera(const Ref<Node>& pose) override;
    /// One ball a catch: the avatar lets go and bounces on, and the camera goes back to the court.
    void BallThrown() override;
    void TimesUp() override;

    void OnCreate() override;
    void OnFrame() override;

private:
    void GameOverFrame();
    Ref<PlayerThrowController> Thrower();

    Ref<PlayerThrowController> thrower_;
    bool endJumpAsked_ = false;
};

}  // namespace hoplark
