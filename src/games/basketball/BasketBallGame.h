#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "games/basketball/BasketRecords.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class Animator;
class BallControl;
class BasketMissUI;
class DunkerManager;
class Label;
class MeshRenderer;

/// The basketball game: the player stands by the court and passes balls with a swipe to the dunkers who bounce
/// towards the ring. A caught pass is a dunk that scores, and the dunks of an unbroken run climb a multiplier; a pass
/// window that closes empty breaks the run and, without a clock, costs a ball. At the end the last dunker in the air
/// makes a final dunk in slow motion.
class BasketBallGame : public MiniGame {
public:
    Ref<Node> cameraWrapper;  ///< carries the play pose; its animator makes the final dunk's camera move
    Ref<BallControl> ballControl;
    Ref<DunkerManager> dunkerManager;
    Ref<BasketMissUI> missUI;
    Ref<Node> finalDunkUI;
    Ref<Node> ballType;            ///< the ball that is thrown
    Ref<Node> showBall;            ///< the ball on show at the start
    Ref<Component> seasonalLobby;  ///< a `SeasonSource`
    std::vector<BasketSeason> seasons;
    int maxMultiplier = 8;
    int dunkScore = 100;
    std::vector<BasketDifficulty> difficulties;
    std::vector<Color> multiplierGradient;  ///< the label's colour from a multiplier of 0 to the ceiling
    Ref<Label> multiplierGraphic;
    Ref<MeshRenderer> cheerDarknessMaterial;  ///< whose own material's tint follows the cheer
    Color cheerDarknessColor{0, 0, 0, 1};
    Color cheerColor{0, 0, 0, 0};
    Color targetColor{0, 0, 0, 0};
    bool pausedBehaviour = false;
    int misses = 0;
    int bonusMisses = 0;
    bool finalDunk = false;
    bool slowmo = false;
    Ref<Label> BonusTimeText;
    float StatTimeBoost = 5;  ///< seconds of bonus time per unit of the power curve
    Ref<Label> powerType;

    static void Describe(Schema<BasketBallGame>& type);

    // Called by the dunkers.
    /// One dunk: `fraction` is 1 plus the catch's share of its window.
    void AddScore(float fraction);
    void MissedShot();
    void Cheer(int amount);
    void SlowMo();
    void Dunked(int type);

    void GameOverSound();
    GameDifficulty GetDifficulty() const { return _difficulty; }
    void EndGame();
    /// The one way into `GameOver`: from the end state only, and once, whichever of the two roads comes first.
    void EnterGameOver();

    void SetItemStats() override;
    void StartGame() override;
    void OnCreate() override;
    void OnFrame() override;

    /// Balls that a power stat buys off Easy.
    static int BonusBalls(int powerStat);

private:
    void ChooseDifficulty();
    void ChooseSeason();
    void UpdateMultiplier();
    void PausedStep();
    void EndStateStep();
    void BasketGameOverStep();
    Routine GameOverAfterFinalDunk();

    bool ended_ = false;  ///< `GameOver` has been entered
    bool ranked_ = false;
};

}  // namespace hoplark
