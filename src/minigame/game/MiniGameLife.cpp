// The life of a game beyond its play: the intro, the start, the two ways to its end, and what follows the end.
#include <algorithm>
#include <cmath>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/layout/UiRect.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr float kCameraMoveSeconds = 3;
const Vec3 kEndJumpTurn{0, 315, 0};  // degrees: the avatar ends facing the camera's corner

// Only the height changes: the width is read back from the rect's current area. A missing bar, or
// a bar without a UiRect, is passed over.
void SetBarHeight(const Ref<Node>& bar, float height) {
    if (const Ref<UiRect> rect = bar ? bar->Get<UiRect>() : Ref<UiRect>()) {
        rect->Resize({rect->Area().Size().x, height});
    }
}

}  // namespace

// Takes two or more calls. The first readies the avatar, sends the camera off and moves on to
// IntroUpdate, so that this part runs once. Later calls wait until the camera is no longer Busy
// and then start the game. Without a camera nothing is waited for, and the second call starts
// play.
void MiniGame::IntroGameStates() {
    const Ref<MiniGameCamera> camera = gameCamera();
    if (GameState == eGameStates::Intro) {
        if (MiniGameAvatar* avatar = Avatar()) avatar->ReadyForIntro();
        FireEvent(FlumboEventTriggerType::GameStart);
        if (camera) camera->MoveFromToPose(CameraIntro, GamePlayCamera, kCameraMoveSeconds, true, true, false);
        GameState = eGameStates::IntroUpdate;
    } else if (GameState == eGameStates::IntroUpdate) {
        if (camera && camera->Busy) return;
        StartGame();
        if (camera) camera->ActivateGamePlayCamera(true);
    }
}

// PlayStep runs the clock only while Timing.Enabled is set, so time stands still through the
// intro. A game whose TimingType is Disabled leaves the flag as it is.
void MiniGame::StartGame() {
    FireEvent(FlumboEventTriggerType::TimerStart);
    if (MiniGameAvatar* avatar = Avatar()) avatar->StartJumping();
    GameState = eGameStates::Play;
    if (Timing.TimingType != cTiming::eTimingType::Disabled) Timing.Enabled = true;
}

// ClockStep calls this when a countdown runs out, and its TimeUp flag keeps that to one call.
void MiniGame::TimesUp() {
    GameState = useEndState ? eGameStates::EndState : eGameStates::GameOver;
    FireEvent(FlumboEventTriggerType::GameEndWithNoHighScore);
}

void MiniGame::ClearGamePush() {
    // Only a game in play can be cleared: a late clear must not run the ending a second time.
    if (GameState != eGameStates::Play) return;
    FireEvent(FlumboEventTriggerType::ClearGame);
    GameState = useEndState ? eGameStates::EndState : eGameStates::GameOver;
}

// A Given target is used as it stands. Otherwise the middle cell of the court is taken and kept in
// EndLocation: with 9 cells that is index 4, with 8 cells also index 4. Without a court, or with
// one that has no cells, the EndLocation already held is the answer.
Vec3 MiniGame::EndJumpTarget() {
    if (EndJumpType == eEndJumpType::Given) return EndLocation;
    if (const MiniGameCourt* court = FindInScenes<MiniGameCourt>(); court && court->CellCount() > 0) {
        EndLocation = court->CellPosition(court->CellCount() / 2);
    }
    return EndLocation;
}

// The whole ending in one call: the state becomes None at the end, so the work is not repeated.
// With interuptEnding set the avatar is not sent to the end position, but it is still told to
// stand still.
void MiniGame::GameOverStep() {
    endDateTime = Clock::Current().UnixMs();
    MiniGameAvatar* avatar = Avatar();
    if (avatar) {
        if (!interuptEnding) avatar->JumpToEnd(EndJumpTarget(), kEndJumpTurn);
        avatar->StandStill();
    }

    // Ranking goes before EndDisplayScore, so that ScoreTarget, SpareSeconds and ScoreID are
    // settled when that routine starts.
    RankResult();
    if (const Ref<MiniGameCamera> camera = gameCamera()) {
        camera->MoveToPose(CameraOutro, kCameraMoveSeconds, true, true, false);
    }
    Start(EndDisplayScore());
    GameState = eGameStates::None;
}

// The ending for an avatar that has yet to land. It is built to be called repeatedly: the time
// stamp, the jump and the camera move each have a guard that lets them through once, and the
// ranking waits until the avatar has reached its end position.
void MiniGame::GameOverOnLanding(bool jumpToEnd) {
    if (endDateTime == 0) endDateTime = Clock::Current().UnixMs();
    MiniGameAvatar* avatar = Avatar();
    if (jumpToEnd && !interuptEnding && avatar) {
        // Set before the jump so that the next call does not send the avatar off again.
        interuptEnding = true;
        avatar->JumpToEnd(EndJumpTarget(), kEndJumpTurn);
        avatar->StandStill();
    }
    if (!outroMoved_) {
        outroMoved_ = true;
        if (const Ref<MiniGameCamera> camera = gameCamera()) {
            camera->MoveToPose(CameraOutro, kCameraMoveSeconds, true, true, true);
        }
    }
    if (!avatar || !avatar->ReachedEndPosition()) return;
    RankResult();
    Start(EndDisplayScore());
    GameState = eGameStates::None;
}

void MiniGame::AfterGameOnLanding() {
    const Ref<MiniGameCamera> camera = gameCamera();
    // The snap waits for the outro move to finish, since snapping while the camera is Busy would
    // cut that move short.
    if (camera && !camera->Busy && CameraOutro) camera->SnapToObject(CameraOutro);
    MiniGameAvatar* avatar = Avatar();
    if (ConfettieSpawned || !avatar || !avatar->ReachedEndPosition() || ScoreID < 1) return;
    // A ScoreID of 1 earns the medium confetti and anything higher the high one; below 1 the
    // method has already returned. ConfettieSpawned is set even when the chosen node is missing,
    // so the choice is made once.
    const Ref<Node>& confetti = ScoreID == 1 ? EndVisuals.MediumConfetti : EndVisuals.HighConfetti;
    if (confetti) confetti->Copy(avatar->AvatarCentre(), kNoRotation);
    ConfettieSpawned = true;
}

void MiniGame::RankResult() {
    const float clock = Timing._internalTime();
    // The bonus for time to spare counts towards the stars, but never into the score that is sent.
    if (Timing.TimingType == cTiming::eTimingType::CountDown && clock >= 1) {
        // Whole seconds only. With 12.7 s left, a score of 5000 and a bonus of 100 a second,
        // SpareSeconds is 12 and ScoreTarget 6200.
        SpareSeconds = static_cast<int>(std::floor(clock));
        ScoreTarget = GlobalScore() + static_cast<float>(SpareSeconds * EndVisuals.PerSecondBonus);
    } else {
        ScoreTarget = GlobalScore();
    }

    if (const Ref<PlayerStats> stats = Stats()) {
        stats->difficulty = _difficulty;
        // Without a RewardsClient the ranking already held in the stats stays and is used below.
        if (RewardsClient::Instance()) {
            stats->ranking = Rankings::CurrentRank(stats->gameType, stats->difficulty, ScoreTarget);
        }
        // ScoreID is one below the ranking and never negative: ranking 3 gives 2, while 1 and 0
        // both give 0.
        ScoreID = std::max(static_cast<int>(stats->ranking) - 1, 0);
    }
    resultFinal_ = true;
    // Comes last because the cheer is picked by the ScoreID worked out above.
    if (MiniGameAvatar* avatar = Avatar()) avatar->SetEndCheer(ScoreID);
}

void MiniGame::AfterGameStep() {
    if (MiniGameAvatar* avatar = Avatar();
        avatar && avatar->ReachedEndPosition() && !ConfettieSpawned && ScoreID > 1 && EndVisuals.HighConfetti) {
        EndVisuals.HighConfetti->Copy(avatar->AvatarCentre(), kNoRotation);
        ConfettieSpawned = true;
    }
    if (CheerMeter.UseCheerNPS) {
        // Turns the result into a crowd share: ScoreID 0 gives 0 % and nobody cheers, 1 gives half
        // the crowd, 2 gives all of it.
        CheerMeter.SuccessProcentage = static_cast<float>(ScoreID * 50);
        CheerDistibutor();
    }
}

void MiniGame::SetItemStats() {
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) return;
    const Vec2 boost = customizer->GetPlayerStatBoost();
    // The x part is power and the y part speed. Both lose their fraction, so 7.9 counts as 7.
    // AddOutfitStartTime and OutfitSpeed work from these whole values.
    PowerStatValue = static_cast<int>(boost.x);
    SpeedStatValue = static_cast<int>(boost.y);
    StatBoostPopup& popup = statBoostPopup;
    if (popup.panel) popup.panel->SetActive(boost.x != 0 || boost.y != 0);
    if (boost.x == 0 && boost.y == 0) return;
    SetBarHeight(popup.speedBar, static_cast<float>(popup.barHeight * SpeedStatValue));
    SetBarHeight(popup.powerBar, static_cast<float>(popup.barHeight * PowerStatValue));
}

void MiniGame::StartThemeInIntro() {
    if (GameState != eGameStates::Intro || Audio.themePlaying || Audio.gameTheme.empty()) return;
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed(Audio.gameTheme);
    // Marked as playing even when there is no sound manager, so the theme is tried once and not on
    // every call.
    Audio.themePlaying = true;
}

}  // namespace hoplark
