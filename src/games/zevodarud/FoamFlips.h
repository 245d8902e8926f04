#pragma once

#include <optional>
#include <string>
#include <vector>

#include "minigame/game/MiniGame.h"
#include "minigame/input/SwipeScreen.h"
#include "minigame/tricks/TrickTable.h"

namespace hoplark {

class Animator;
class GridLayout;
class Image;
class Label;
class PlayerControllerTrickJump;

/// The chain game over the foam pit: the avatar bounces by itself and each swipe in the air throws the trick of its
/// direction, as in the trick game, but the tricks link up over the jumps into one chain that scores only when it
/// breaks, by its sum times the square of its length. A chain breaks on a trick cut off before half of it has played,
/// on a jump without a trick, on swipes too close together, and once it is `MaxCombo` long. In `TimeBased` play the
/// broken chains are banked until the clock runs out; in `ChainBased` play the first break ends the game. Either way
/// the avatar then jumps up over the pit, where one last swipe sets how hard it slams down into the foam.
class FoamFlips : public MiniGame {
public:
    enum class eGameType { TimeBased, ChainBased };

    /// What the chain game shows while it is played, bound in the scene.
    struct cInterface {
        Ref<Node> Multiplier;
        Ref<Label> MultiplierText;
        Ref<Node> CurrentScore;  ///< the newest trick's running points
        Ref<Label> CurrentScoreText;
        bool UseScoreList = true;  ///< each trick of the chain has its points in the grid, else one sum is shown
        Ref<Node> prevScoreDup;    ///< the second-newest trick's points, copied for the older ones
        Ref<Label> prevScoreDupText;
        std::vector<Ref<Node>> prevScoreDups;
        Ref<GridLayout> GridPanel;
        bool UseTrickTimingColor = false;
        float TrickTimingAlpha = 0.5f;
        Ref<Node> TrickTimingObject;
        Ref<Image> TrickTimingImage;
        Ref<Node> TrickListObject;
        Ref<Node> CurrentTrickName;
        Ref<Label> currentTrickNameText;
        Ref<Node> prevTrickDup;  ///< a line of the trick list, copied for each earlier trick of the chain
        std::vector<Ref<Label>> prevTrickDupText;
        bool SwipeStatus = true;
        Ref<Node> StatusObject;
        Ref<Node> StatusText;
        Ref<Label> StatusTextText;
        Ref<Node> StatusProcentage;
        Ref<Label> StatusProcentageText;
        float StatusTime = 1.5f;  ///< seconds
        Ref<Node> MultiTrickObject;
        float MultiTrickTime = 1;          ///< seconds that the banner of a new best stays
        float MultiplierTrickTime = 1.5f;  ///< seconds that the multiplier keeps the banner's colour
        Ref<Node> ChainBrokenObject, ChainMaxObject;
        float ChainScreenTime = 1.5f;  ///< seconds

        static void Describe(Schema<cInterface>& type);
    };

    std::vector<cTrick> Tricks;           ///< one for each direction a swipe snaps to
    std::vector<cCondition> SwipeStatus;  ///< bands of swipe precision, by rising `range`
    std::vector<cCondition> JumpStatus;   ///< bands of how far a trick had played when it ended, by rising `range`
    cInterface Interface;

    eGameType GameType = eGameType::ChainBased;  ///< the mode, unless `DifficultyModes` gives one per difficulty
    std::vector<eGameType> DifficultyModes;      ///< when given, the modes of easy, medium and hard, over `GameType`
    int MaxCombo = 15;                           ///< the longest chain; also the score grid's columns
    float BreakChainProcentage = 50;             ///< a trick cut off before this share of it breaks the chain
    float ButtonBashTimeError = 0.4f;            ///< seconds: a swipe this soon after the last breaks the chain
    bool NoSwipeWhenLand = true;                 ///< no swipes in play from a landing until 0.5 m up again
    bool UseSwipeStatus = true;                  ///< the swipe's precision scales the trick's points and tints them
    Vec2 SwipeSpeedAnimation{0.8f, 1.2f};        ///< the trick's speed for the slowest and the quickest swipe
    Vec2 SpeedRange{2, 6};           ///< metres a real second of the slam, for the slowest and quickest swipe
    Vec2 SwipeArea{0.6f, 3.2f};      ///< metres from the hover point: the slam starts by itself (x), the call (y)
    float ReleaseTimeDistance = 50;  ///< per cent of the slam over which time comes back to full speed
    float SlamEndPosError = 0.5f;    ///< metres from its target at which the slam is over
    Ref<Node> HoverSlamPosition;     ///< over the pit, where the end jump heads
    Ref<Node> EndPositionsParent;    ///< its children are the slam's targets in the foam
    Ref<Node> LastSwipeMessage;      ///< the call for the last swipe
    Ref<Image> LastSwipeTimeBar;     ///< shrinks as the avatar nears the hover point
    Ref<Node> SlamSplash;            ///< template of the foam's splash where the slam ends
    Ref<Node> SlamCamera;            ///< the camera's pose for the end over the pit
    /// What to do: its bool "Idle" holds it up while the player swipes no trick (in `ChainBased` play, from the start
    /// until the first), and its trigger "Hide" takes it away at a swipe while it pops up at the start.
    Ref<Animator> SwipeHint;
    int HintAfterJumps = 3;  ///< jumps in a row without a trick after which the hint comes back

    // The chain and the jump under way.
    std::vector<cCurrentTricks> CurrentTricks;  ///< the chain, oldest first, across jumps
    int SessionJump = 0;                        ///< tricks of the jump under way
    int MultiJump = 0;                          ///< tricks of the chain that were not the first of their jump
    float LastTrickTime = 0;
    bool isLanded = false, isFalling = false, ChainBroken = false;
    std::optional<SwipeInfo> LastSwipe;  ///< the swipe over the pit

    // The display's own state.
    int lastScoreMultiplier = 0;
    int intMultiJump = 0;  ///< the highest `MultiJump` shown so far
    float ActiveTime = 0;  ///< seconds since the chain's multiplier last changed
    float LastDisplayScore = 0;

    static void Describe(Schema<FoamFlips>& type);

    void SwipedScreen(const SwipeInfo& info) override;
    void DoingEndJump() override;

    /// How far the trick now playing has got, in per cent; 100 when none plays.
    float CheckTrickEnding();
    /// Ends `Trick`, or with `SetPrevious` the chain's newest, at `LastTrickProcentage` per cent of its play.
    void SetEndOfTrick(cCurrentTricks& Trick, bool SetPrevious, float LastTrickProcentage);
    /// Banks the chain by its points times the square of its length; in `ChainBased` play, ends the game.
    void BreakChain();
    /// Where the slam ends: one of the targets in the foam, at random.
    Vec3 EndPosition();
    /// The chain's points if it broke now.
    float ChainScore();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    PlayerControllerTrickJump* Controller();
    void SetMode();
    void PlayFrame();
    void Landing(float progress);
    void EndFrame();
    void StartSlam(float power);
    /// The newest trick's points at `progress` per cent, scaled by its swipe.
    float LiveScore(const cCurrentTricks& entry, float progress) const;
    float ScaledByPrecision(float points, const cCurrentTricks& entry) const;
    Routine SlamDown(Vec3 toPosition, float Power);
    Routine HideObjectOverTime(Ref<Node> gObject, float Duration);

    // The display.
    void PrepareDisplay();
    void UIDisplay(float LastTrickProcentage);
    void ShowScores(float progress);
    void ShowTrickList();
    void ShowStatus();
    void ShowChainMessage();
    void UIColorDisplay(float ColorPro);
    void ClearCopies();
    void HideChainDisplay();
    void ShowHint();

    Ref<PlayerControllerTrickJump> trickController_;
    Ref<SwipeScreen> swipeScreen_;
    bool endStarted_ = false;
    bool lastSwipeCalled_ = false;
    int brokenLength_ = 0;  ///< the length of the chain that broke last, for its message
    int idleJumps_ = 0;     ///< jumps in a row without a trick
};

}  // namespace hoplark
