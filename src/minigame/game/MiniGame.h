#pragma once

#include <cstdint>
#include <vector>

#include "backend/protocol/GameTypes.h"
#include "core/RunningGame.h"
#include "core/events/FlumboEventTrigger.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/animation/Curve.h"
#include "minigame/game/EndSettings.h"
#include "minigame/game/PlaySettings.h"

namespace hoplark {

class Animator;
class Button;
class MiniGameAvatar;
class MiniGameCamera;
class PlayerController;
class PlayerStats;
class SoundPoolManager;
struct SwipeInfo;

/// The base of every trampoline mini-game: one lives in each game scene, and each game derives from it. It runs the
/// game's life from the intro sweep of the camera to the end screen, its clock, score, multipliers and cheer meter,
/// and hands the statistics of the finished game to the rewards and the score lists.
class MiniGame : public DebugBehaviour, public RunningGame {
public:
    enum class eGameStates { None, Intro, IntroUpdate, Play, EndState, GameOver };
    enum class eEndJumpType { Centered, Given };

    // Set in the scene, or found on first use through the getters below.
    Ref<FlumboEventTrigger> flumboEventTrigger;
    /// The controller implements `MiniGameAvatar`. Left empty, the scene's one `MiniGameAvatar` is used, if any: a game
    /// without a jumping avatar has none.
    Ref<PlayerController> AvatarController;
    Ref<Button> pauseButton;
    Ref<Node> CameraIntro;  ///< where the intro sweep starts
    Ref<Node> CameraOutro;
    Ref<Node> GamePlayCamera;

    cAudio Audio;
    cTiming Timing;
    cScoring Scoring;
    cCheerMeter CheerMeter;
    cEndJumpVisuals EndVisuals;
    std::vector<cMultiplier> Multiplier;  ///< the games add and remove entries
    StatBoostPopup statBoostPopup;

    eEndJumpType EndJumpType = eEndJumpType::Centered;
    Vec3 EndLocation{0};
    bool useEndState = false;     ///< time-out and a cleared game go to `EndState`; the game then sets `GameOver`
    bool interuptEnding = false;  ///< no end jump
    Curve SpeedCurve;
    Curve PowerCurve;
    float ObjectSpecificSpeed = 1;
    float IntUpdateStats = 5;        ///< seconds gathered towards the next score sample
    float errorEndScoreTime = 2.5f;  ///< seconds that the end screen waits at most for the outro camera

    eGameStates GameState = eGameStates::None;
    GameDifficulty _difficulty = GameDifficulty::Easy;
    bool isGodMode = false;
    bool isDoingAction = false;
    bool SceneFadeDone = false;  ///< set by the fader once the scene is ready; nothing runs before
    bool ConfettieSpawned = false;
    int ScoreID = 0;            ///< the end message's tier: 0, 1 or 2
    int SpareSeconds = 0;       ///< whole seconds left on a count-down at the end
    float ScoreTarget = 0;      ///< the final score with the bonus for time to spare
    float pauseTime = 0;        ///< seconds paused in all
    float startTime = 0;        ///< game time of the first frame of play
    int64_t startDateTime = 0;  ///< milliseconds since 1970, UTC
    int64_t startPauseTime = 0;
    int64_t endDateTime = 0;
    bool HasSendPlayerStats = false;
    float _errorEndTime = 0;
    bool EndAudioTriggered = false;
    float AddTime = 0;       ///< bonus seconds still to go into the clock
    float currentBonus = 0;  ///< the last bonus granted, in seconds
    int SpeedStatValue = 0;
    int PowerStatValue = 0;

    static void Describe(Schema<MiniGame>& type);
    /// The scene's game; empty when it has none.
    static Ref<MiniGame> GetInstance();

    Ref<MiniGameCamera> gameCamera();
    Ref<PlayerStats> Stats();
    Ref<SoundPoolManager> Manager();
    /// The avatar's controller as the base sees it; null without one.
    MiniGameAvatar* Avatar();

    float GlobalScore() const;
    float CurrentMultiplier() const;
    bool IsPaused() const override { return _isPaused; }
    /// Keeps count of the time spent paused, which the game's time leaves out.
    void SetPaused(bool paused);
    bool IsFrozen() const { return _isFrozen; }
    /// The game-over processing has ranked the result: from then on the score stands as the stars were given for it.
    bool ResultFinal() const { return resultFinal_; }
    /// While frozen the cheer meter does not drain and the characters by the court halt.
    void SetFrozen(bool frozen);
    void CheckDifficulty(int storedValue);
    void InitSecuredFields();

    // Scoring, called by games, pickups, spawners and the court.
    /// `UniqueMultiplier` 0 means none; a current multiplier of 0 counts as 1. Nothing once the result is final.
    void AddScore(float Score, float UniqueMultiplier = 0);
    /// Queues bonus seconds for the clock and writes "+5 message" to the bonus labels.
    void TransferBonusTime(float bonusTime, std::string message);
    /// A board of the court is cleared.
    void ClearBoardPush();
    /// The whole game is cleared. Once the game has left play this does nothing.
    void ClearGamePush();

    // The hooks that the games override, in this order.
    virtual void SetItemStats();
    virtual void TimesUp();
    virtual void SetMultiplier();
    virtual void ScoreContainer();
    virtual void CheerDistibutor();
    virtual void IntroGameStates();
    virtual void StartGame();
    virtual Routine EndDisplayScore();
    virtual void PlayerHitObject(const Ref<Node>& hit) { (void)hit; }
    virtual void GroundPoundPush(float power) { (void)power; }
    virtual void SwipedScreen(const SwipeInfo& swipe) { (void)swipe; }
    virtual void DoingEndJump() {}

    void SendPlayerStats();
    /// Sets the animation's bool "On" for a while: the sparkle of a pickup.
    Routine AnimationParticleEffect(Ref<Animator> animation, float seconds);

    // What the scene toolkit asks of a game.
    Ref<Node> AvatarNode() override;
    void SceneFadeIsDone() override { SceneFadeDone = true; }

    /// The game's creation step: a game that overrides it calls it first.
    void OnCreate() override;
    /// Runs nothing while paused or before the fader is done. A game that overrides it keeps the same order.
    void OnFrame() override;
    void OnPause(bool paused) override;

protected:
    /// The frame's work in play: clock, score display, multipliers, score samples and cheer meter.
    void PlayStep();
    void GameOverStep();
    /// The score with the bonus for time to spare, its stars in the statistics and the end cheer; from here on the
    /// score stands. A game with its own ending calls it once its avatar has landed.
    void RankResult();
    void AfterGameStep();
    /// The game-over frame of a game whose avatar may be knocked over: the end jump to the court's middle cell when
    /// `jumpToEnd` (a knocked-over avatar takes itself to its end position), the camera sent once to the outro pose,
    /// and, once the avatar has landed, the ranked result and the end screen, leaving game-over.
    void GameOverOnLanding(bool jumpToEnd);
    /// The frame after such a game: the camera held on the outro pose, and the tier's confetti once the avatar is down.
    void AfterGameOnLanding();

    /// Starts the game's theme once, as the intro runs.
    void StartThemeInIntro();
    void ClockStep();
    void ScoreDisplayStep(bool LerpToScore);
    void ScoreSampleStep();
    Routine BonusTimeSequence();
    Routine EndAudio();
    void FireEvent(FlumboEventTriggerType event);
    /// For a game that ranks its result in its own game-over step: from here on the score stands.
    void MarkResultFinal() { resultFinal_ = true; }

    // What the player's outfit does, for the games that show it.
    /// Seconds that the outfit's power adds to the start time, `secondsPerUnit` for each unit along `PowerCurve`;
    /// adds them, and shows them in `text`, whose parent is the box that says so. Returns the seconds.
    int AddOutfitStartTime(float secondsPerUnit, const Ref<Label>& text);
    /// The outfit's speed along `SpeedCurve`, 1 without a curve.
    float OutfitSpeed() const;
    /// Hangs the speed trail on the avatar's hip, as long and as opaque as the outfit's speed asks (the ranges run
    /// from speed stat 0 to 20: points of trail, and opacity out of 255); without speed it is off.
    void FitSpeedTrail(const Ref<Node>& trail, const Ref<Node>& hip, Vec2 lengthRange, Vec2 alphaRange) const;
    /// Writes the start seconds and the speed, as a share above the curve's start, into the pop-up.
    void ShowOutfitBoosts(int seconds, float speed) const;
    /// Once the outfit is on the jumping avatar (the customiser ready, the hip found): makes the avatar as quick as
    /// the outfit's speed, hangs the speed trail on its hip and fills the pop-up, with `startSeconds` as the start
    /// time that the outfit added. Nothing without a jumping avatar.
    Routine DressTheJumper(Ref<Node> trail, Vec2 lengthRange, Vec2 alphaRange, int startSeconds);

private:
    Vec3 EndJumpTarget();
    void ShowEndMessage();
    void ShowEndScore(float shown);

    bool _isPaused = false;
    bool _isFrozen = false;
    bool resultFinal_ = false;
    bool outroMoved_ = false;
    Ref<MiniGameCamera> gameCamera_;
    Ref<PlayerStats> stats_;
    Ref<SoundPoolManager> manager_;
    Ref<Component> foundAvatar_;
    bool avatarSought_ = false;
};

}  // namespace hoplark
