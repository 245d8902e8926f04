#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "games/rezurereze/TrickRecords.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class PlayerControllerTrickJump;

/// The trick game: the avatar bounces by itself, and each swipe in the air picks the trick of its direction. A trick
/// is worth more the further it has played when the next swipe or the landing ends it, the more precisely the swipe
/// met its direction, and the less it repeats the tricks before it; a swipe too soon after the last fails the jump.
/// At the landing the jump's tricks are banked as often as the jump had tricks. An arrow on screen asks for a
/// direction, and correct arrows in a row climb the chain meter's milestones, which raise the cheer multiplier.
class RezureReze : public MiniGame {
public:
    std::vector<cTrick> Tricks;           ///< at most eight, one for each direction a swipe snaps to
    std::vector<cCondition> SwipeStatus;  ///< precision bands, by rising `range`
    std::vector<cCondition> JumpStatus;
    std::vector<cMileStoneMultiplier> MileStoneMultiplier;
    cInterface Interface;

    bool NoSwipeWhenLand = true;           ///< no swipes from a landing until 0.5 m up again
    float ButtonBashTimeError = 0.4f;      ///< seconds: a swipe this soon after the last fails
    Vec2 SwipeSpeedAnimation{0.8f, 1.2f};  ///< the trick's speed for the slowest and the quickest swipe
    float TrickTimingFailPercentage = 50;  ///< a trick ended before this share of it fails
    int HistorySize = 10;
    float SwipeInfluence = 1, TimingInfluence = 3;
    int NumberOfLastTricks = 4;  ///< earlier tricks that the variety factor compares with
    float StatTimeBoost = 5;     ///< seconds of start bonus per unit of the power curve
    bool UseArrows = true, OnlyScoreWithArrows = false, UseArrowChainMeter = true;
    Ref<Node> Arrow;  ///< template of the arrow, with children "Arrow" (turned) and "State" (its result)
    Ref<Node> ArrowParent;
    Asset<Texture> CorrectSprite, InCorrectSprite;
    Ref<Label> BonusTimeText;  ///< the start time that the outfit adds; its parent shows it
    Ref<Node> TrailObject;     ///< the speed trail, with a `TrailRenderer`
    Ref<Node> CheerBadge;      ///< the disc behind the cheer multiplier, shown once there is a multiplier to show
    Vec2 trailLenghtRange{20, 60};
    Vec2 trailAlphaRange{20, 100};
    Ref<Node> TimingBubble;                ///< template of the puff on the hips once a trick is past failing
    Ref<Node> LandedEffect, FailedEffect;  ///< templates played on the avatar for a jump that banks points, a fail
    std::string LandedSound, FailedSound;

    // The jump in progress and the tricks before it.
    std::vector<cCurrentTricks> CurrentTricks;  ///< oldest first
    std::vector<cTrick> TrickHistory;           ///< most recent first
    int SessionJump = 0;                        ///< tricks counted in this jump
    int intMultiJump = 0;                       ///< `SessionJump` as last shown: the landing's multiplier
    float LastTrickTime = 0;
    float TraceTrickTime = 0;              ///< seconds since the last counted swipe
    float CurrentTrickTimeProcentage = 0;  ///< 0 to 100
    float CurrentScore = 0;                ///< running points of the newest trick
    bool isLanded = false, isFalling = false, trickFail = false, firstJump = false;
    ArrowInfo CurrentArrow;
    int Correct = 0, Fail = 0, CurrentChain = 0;
    int lastCorrect = 0, lastFail = 0, intStep = 0, CurrentMileStone = 0;
    bool Maxxed = false;
    float statTrickSpeedMulti = 1;

    // The display's own state.
    float ActiveTime = 0;  ///< seconds since the multiplier last changed
    float StatusColorLerp = 0;
    bool StatusHide = false;
    bool TrickScoreVisible = false;
    int lastTricksCount = 1;
    bool spawnNewTimingParticle = false;
    Ref<Image> FillBarDuplicate;

    static void Describe(Schema<RezureReze>& type);

    int DirectionTricks() const { return static_cast<int>(Tricks.size()); }

    void SetItemStats() override;
    void ScoreContainer() override;
    Routine EndDisplayScore() override;
    void SwipedScreen(const SwipeInfo& info) override;

    void SetRandomArrow();
    void UpdateArrow(bool CorrectSwipe);
    /// Banks the jump in progress.
    void LandReset();
    /// From 0.1 for a trick that only repeats the last ones up to 1.
    float CalculateDifferentiation(bool GoodArrow);
    /// Waits and hides the object if it is still there and shown.
    Routine HideObjectOverTime(Ref<Node> gObject, float Duration);
    /// Marks the trick placed and adds its line to the trick list, where it holds a moment and fades out.
    Running AddToTrickList(cCurrentTricks& Trick);

    void OnCreate() override;
    void OnFrame() override;

private:
    PlayerControllerTrickJump* Controller();
    void SetDifficulty();
    void LandingStep();
    void TrickProgress();
    Routine WaitForElements();
    Routine FadeArrow(Ref<Node> arrow);

    // The display.
    void PrepareDisplay();
    void DisplayStep();
    void StatusStep(const cCurrentTricks& newest);
    void DisableElements();
    void ShowMessage(const Ref<Node>& message);
    void Celebrate(const Ref<Node>& effect, const std::string& sound);
    void SlideInTrickName(const std::string& name);
    Routine TrickListLine(std::string name);
    Routine StarAnimation(float origin, float target);

    Ref<PlayerControllerTrickJump> trickController;
    Running starAnimated;
    int cheeredCorrect_ = 0;  ///< correct arrows that the crowd has cheered
};

}  // namespace hoplark
