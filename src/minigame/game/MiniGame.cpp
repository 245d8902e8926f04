/*
 * Runs a mini-game from intro to end screen as a state machine stepped by OnFrame, which does
 * nothing while the game is paused or the scene fade is unfinished. Intro starts the camera move,
 * IntroUpdate waits for it, and StartGame enters Play. TimesUp and ClearGamePush lead on to
 * GameOver, or to EndState when `useEndState` is set. GameOverStep fixes the score and result,
 * starts the end display and leaves the state at None, where AfterGameStep runs each frame. The
 * `ScoreID` it works out drives the avatar's cheer, the confetti and the crowd.
 */
#include "minigame/game/MiniGame.h"

#include <cmath>

#include "avatar/customizer/CharacterCustomizer.h"
#include "backend/screens/NetworkChecker.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/UiRect.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"
#include "platform/StoredSettings.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

// Held as a service of the world, not as a static, so each world finds its own game.
struct Shared {
    Ref<MiniGame> instance;
};

constexpr float kCameraMoveSeconds = 3;
const Vec3 kEndJumpTurn{0, 315, 0};  // degrees: the avatar ends facing the camera's corner

/// The first component on or below the scene's roots that is a `T`, which need not be a component class.
template <class T>
T* FindImplementation() {
    T* found = nullptr;
    Scenes::FindWhere([&](Node& node) {
        for (const Ref<Component>& component : node.GetAll()) {
            // The test of `found` keeps the first match when a node carries several.
            if (!found) found = dynamic_cast<T*>(component.Get());
        }
        return found != nullptr;
    });
    return found;
}

// Keeps the width; a missing bar or one without a UiRect is skipped.
void SetBarHeight(const Ref<Node>& bar, float height) {
    if (const Ref<UiRect> rect = bar ? bar->Get<UiRect>() : Ref<UiRect>()) {
        rect->Resize({rect->Area().Size().x, height});
    }
}

}  // namespace

// Actions register methods by name next to the fields; run-time state such as `GameState`,
// `pauseTime` and `ScoreTarget` is left out.
void MiniGame::Describe(Schema<MiniGame>& type) {
    type.Base<DebugBehaviour>()
        .Field("flumboEventTrigger", &MiniGame::flumboEventTrigger)
        .Field("pauseButton", &MiniGame::pauseButton)
        .Field("CameraIntro", &MiniGame::CameraIntro)
        .Field("CameraOutro", &MiniGame::CameraOutro)
        .Field("GamePlayCamera", &MiniGame::GamePlayCamera)
        .Field("Audio", &MiniGame::Audio)
        .Field("Timing", &MiniGame::Timing)
        .Field("Scoring", &MiniGame::Scoring)
        .Field("CheerMeter", &MiniGame::CheerMeter)
        .Field("EndVisuals", &MiniGame::EndVisuals)
        .Field("Multiplier", &MiniGame::Multiplier)
        .Field("statBoostPopup", &MiniGame::statBoostPopup)
        .Field("EndJumpType", &MiniGame::EndJumpType)
        .Field("EndLocation", &MiniGame::EndLocation)
        .Field("useEndState", &MiniGame::useEndState)
        .Field("interuptEnding", &MiniGame::interuptEnding)
        .Field("SpeedCurve", &MiniGame::SpeedCurve)
        .Field("PowerCurve", &MiniGame::PowerCurve)
        .Field("ObjectSpecificSpeed", &MiniGame::ObjectSpecificSpeed)
        .Field("IntUpdateStats", &MiniGame::IntUpdateStats)
        .Field("errorEndScoreTime", &MiniGame::errorEndScoreTime)
        .Field("isGodMode", &MiniGame::isGodMode)
        .Action("SetPaused", &MiniGame::SetPaused)
        .Action("SetFrozen", &MiniGame::SetFrozen)
        .Action("SetItemStats", &MiniGame::SetItemStats)
        .Action("TimesUp", &MiniGame::TimesUp)
        .Action("ClearBoardPush", &MiniGame::ClearBoardPush)
        .Action("ClearGamePush", &MiniGame::ClearGamePush)
        .Action("SendPlayerStats", &MiniGame::SendPlayerStats);
}

Ref<MiniGame> MiniGame::GetInstance() {
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<MiniGame>();
    return shared.instance;
}

Ref<MiniGameCamera> MiniGame::gameCamera() {
    if (!gameCamera_) gameCamera_ = MiniGameCamera::GetInstance();
    return gameCamera_;
}

Ref<PlayerStats> MiniGame::Stats() {
    if (!stats_) stats_ = PlayerStats::GetInstance();
    return stats_;
}

Ref<SoundPoolManager> MiniGame::Manager() {
    if (!manager_) manager_ = SoundPoolManager::GetInstance();
    return manager_;
}

// Null when no controller is set or when it does not implement MiniGameAvatar, so callers test the
// result.
MiniGameAvatar* MiniGame::Avatar() const {
    return dynamic_cast<MiniGameAvatar*>(AvatarController.Target());
}

Ref<Node> MiniGame::AvatarNode() {
    MiniGameAvatar* avatar = Avatar();
    return avatar ? avatar->AvatarRoot() : Ref<Node>();
}

float MiniGame::GlobalScore() const {
    return SecuredFields::GetFloat("GlobalScore");
}

float MiniGame::CurrentMultiplier() const {
    return SecuredFields::GetFloat("CurrentMultiplier");
}

void MiniGame::SetPaused(bool paused) {
    // A repeated pause must not move `startPauseTime`, or the time already spent paused would be
    // lost.
    if (paused == _isPaused) return;
    _isPaused = paused;
    const int64_t now = Clock::Current().UnixMs();
    if (paused) {
        startPauseTime = now;
    } else if (startPauseTime != 0) {
        // Adds up over several pauses, in seconds: a pause of 2500 ms adds 2.5.
        pauseTime += static_cast<float>(now - startPauseTime) / 1000;
        startPauseTime = 0;
    }
}

// Leaves `pauseTime` alone, and OnFrame here keeps running: a freeze is only a flag for others to
// read, as BaseCharacter::OnFrame does.
void MiniGame::SetFrozen(bool frozen) {
    _isFrozen = frozen;
}

// Any value but 2 and 3 means Easy, 0 and out-of-range numbers included.
void MiniGame::CheckDifficulty(int storedValue) {
    switch (storedValue) {
        case 2: _difficulty = GameDifficulty::Medium; break;
        case 3: _difficulty = GameDifficulty::Hard; break;
        default: _difficulty = GameDifficulty::Easy; break;
    }
}

void MiniGame::InitSecuredFields() {
    SecuredFields::Init();
    SecuredFields::DeleteAllFields();
    // Read after the wipe, so the value written back is what the deleted field reads as, not the
    // last game's multiplier.
    SecuredFields::SetFloat("CurrentMultiplier", SecuredFields::GetFloat("CurrentMultiplier"));
}

void MiniGame::OnCreate() {
    if (const Ref<NetworkChecker> checker = NetworkChecker::Instance(); checker && checker->DisplayRoot) {
        checker->HideNetworkChecker(true);
    }
    if (Timing.TimingType == cTiming::eTimingType::Disabled && Timing.TimerAnimation) {
        Timing.TimerAnimation->Owner().SetActive(false);
    }
    if (CheerMeter.UseCheerMeter && CheerMeter.BoostAnimation && CheerMeter.BoostAnimation->IsLive()) {
        CheerMeter.BoostAnimation->Play("CheerBarDisabled");
    }
    CheckDifficulty(StoredSettings::Current().GetInt("Difficulty"));
    InitSecuredFields();
    GameState = eGameStates::Intro;
}

void MiniGame::SetItemStats() {
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) return;
    const Vec2 boost = customizer->GetPlayerStatBoost();
    // x is power and y is speed; the cast drops fractions, so 2.9 counts as 2.
    PowerStatValue = static_cast<int>(boost.x);
    SpeedStatValue = static_cast<int>(boost.y);
    StatBoostPopup& popup = statBoostPopup;
    if (popup.panel) popup.panel->SetActive(boost.x != 0 || boost.y != 0);
    // With no boost the panel has just been hidden, so its bars can keep their old heights.
    if (boost.x == 0 && boost.y == 0) return;
    SetBarHeight(popup.speedBar, static_cast<float>(popup.barHeight * SpeedStatValue));
    SetBarHeight(popup.powerBar, static_cast<float>(popup.barHeight * PowerStatValue));
}

void MiniGame::FireEvent(FlumboEventTriggerType event) {
    if (flumboEventTrigger) flumboEventTrigger->ExecuteTrigger(event, EventData{});
}

void MiniGame::OnFrame() {
    if (_isPaused || !SceneFadeDone) return;
    // Comes before the switch, so the frame in which the intro ends already runs the first
    // PlayStep.
    IntroGameStates();
    switch (GameState) {
        case eGameStates::Play: PlayStep(); break;
        case eGameStates::GameOver: GameOverStep(); break;
        case eGameStates::None: AfterGameStep(); break;
        default: break;
    }
}

void MiniGame::IntroGameStates() {
    const Ref<MiniGameCamera> camera = gameCamera();
    if (GameState == eGameStates::Intro) {
        if (MiniGameAvatar* avatar = Avatar()) avatar->ReadyForIntro();
        FireEvent(FlumboEventTriggerType::GameStart);
        if (camera) camera->MoveFromToPose(CameraIntro, GamePlayCamera, kCameraMoveSeconds, true, true, false);
        // Waiting begins in the next frame; without a camera the game then starts at once.
        GameState = eGameStates::IntroUpdate;
    } else if (GameState == eGameStates::IntroUpdate) {
        if (camera && camera->Busy) return;
        StartGame();
        if (camera) camera->ActivateGamePlayCamera(true);
    }
}

void MiniGame::StartGame() {
    FireEvent(FlumboEventTriggerType::TimerStart);
    if (MiniGameAvatar* avatar = Avatar()) avatar->StartJumping();
    GameState = eGameStates::Play;
    if (Timing.TimingType != cTiming::eTimingType::Disabled) Timing.Enabled = true;
}

void MiniGame::TimesUp() {
    // OnFrame has no case for EndState, so the game rests there until something sets GameOver.
    GameState = useEndState ? eGameStates::EndState : eGameStates::GameOver;
    FireEvent(FlumboEventTriggerType::GameEndWithNoHighScore);
}

void MiniGame::ClearGamePush() {
    // Only a game in play can be cleared: a late clear must not run the ending a second time.
    if (GameState != eGameStates::Play) return;
    FireEvent(FlumboEventTriggerType::ClearGame);
    GameState = useEndState ? eGameStates::EndState : eGameStates::GameOver;
}

void MiniGame::OnPause(bool paused) {
    // Sent to the background in play: open the pause menu, as the player would have.
    if (paused && !_isPaused && GameState == eGameStates::Play && pauseButton) pauseButton->Click();
}

Vec3 MiniGame::EndJumpTarget() {
    if (EndJumpType == eEndJumpType::Given) return EndLocation;
    if (const MiniGameCourt* court = FindImplementation<MiniGameCourt>(); court && court->CellCount() > 0) {
        // Row-major order puts the middle cell of an odd grid at half the count: 25 cells give
        // index 12, which is row 2 and column 2 of a 5 by 5 grid counted from 0. Without a court
        // `EndLocation` stays as set.
        EndLocation = court->CellPosition(court->CellCount() / 2);
    }
    return EndLocation;
}

void MiniGame::GameOverStep() {
    endDateTime = Clock::Current().UnixMs();
    MiniGameAvatar* avatar = Avatar();
    if (avatar) {
        if (!interuptEnding) avatar->JumpToEnd(EndJumpTarget(), kEndJumpTurn);
        avatar->StandStill();
    }

    const float clock = Timing._internalTime();
    // The bonus for time to spare counts towards the stars, but never into the score that is sent.
    if (Timing.TimingType == cTiming::eTimingType::CountDown && clock >= 1) {
        // With 12.7 s left and a bonus of 1000, 12 spare seconds add 12000 to `ScoreTarget`; the
        // fraction earns nothing.
        SpareSeconds = static_cast<int>(std::floor(clock));
        ScoreTarget = GlobalScore() + static_cast<float>(SpareSeconds * EndVisuals.PerSecondBonus);
    } else {
        ScoreTarget = GlobalScore();
    }

    if (const Ref<PlayerStats> stats = Stats()) {
        // Set before the ranking, which is looked up by difficulty. Without a rewards client the
        // ranking already in the stats is used.
        stats->difficulty = _difficulty;
        if (RewardsClient::Instance()) {
            stats->ranking = Rankings::CurrentRank(stats->gameType, stats->difficulty, ScoreTarget);
        }
        // Rankings of value 0 and 1 both give 0, 2 gives 1 and 3 gives 2.
        ScoreID = std::max(static_cast<int>(stats->ranking) - 1, 0);
    }
    if (avatar) avatar->SetEndCheer(ScoreID);
    if (const Ref<MiniGameCamera> camera = gameCamera()) {
        camera->MoveToPose(CameraOutro, kCameraMoveSeconds, true, true, false);
    }
    Start(EndDisplayScore());
    // Leaving GameOver here keeps this step from running, and starting the end display, a second
    // time.
    GameState = eGameStates::None;
}

void MiniGame::AfterGameStep() {
    if (MiniGameAvatar* avatar = Avatar();
        avatar && avatar->ReachedEndPosition() && !ConfettieSpawned && ScoreID > 1 && EndVisuals.HighConfetti) {
        // Made once, after the landing and only for the top result: `ConfettieSpawned` keeps the
        // following frames from adding more copies.
        EndVisuals.HighConfetti->Copy(avatar->AvatarCentre(), kNoRotation);
        ConfettieSpawned = true;
    }
    if (CheerMeter.UseCheerNPS) {
        // Results 0, 1 and 2 become 0, 50 and 100 percent.
        CheerMeter.SuccessProcentage = static_cast<float>(ScoreID * 50);
        CheerDistibutor();
    }
}

// The reference is taken by value, so the routine holds its own through the wait.
Routine MiniGame::AnimationParticleEffect(Ref<Animator> animation, float seconds) {
    if (!animation) co_return;
    animation->SetBool("On", true);
    co_await Seconds(seconds);
    // Tested again because the animator may have gone during the wait.
    if (animation) animation->SetBool("On", false);
}

}  // namespace hoplark
