#include "minigame/game/MiniGame.h"

#include "backend/screens/NetworkChecker.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/player/PlayerController.h"
#include "minigame/security/SecuredFields.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Clock.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

struct Shared {
    Ref<MiniGame> instance;
};

}  // namespace

void MiniGame::Describe(Schema<MiniGame>& type) {
    type.Base<DebugBehaviour>()
        .Field("flumboEventTrigger", &MiniGame::flumboEventTrigger)
        .Field("AvatarController", &MiniGame::AvatarController)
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
        .Action("AddScore", &MiniGame::AddScore)
        .Action("TransferBonusTime", &MiniGame::TransferBonusTime)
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

MiniGameAvatar* MiniGame::Avatar() {
    if (AvatarController) return dynamic_cast<MiniGameAvatar*>(AvatarController.Target());
    // Looked for once: the avatar is part of the scene from its start, or the game has none.
    if (!avatarSought_) {
        avatarSought_ = true;
        if (MiniGameAvatar* avatar = FindInScenes<MiniGameAvatar>()) {
            foundAvatar_ = dynamic_cast<Component*>(avatar);
        }
    }
    return foundAvatar_ ? dynamic_cast<MiniGameAvatar*>(foundAvatar_.Get()) : nullptr;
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
    if (paused == _isPaused) return;
    _isPaused = paused;
    const int64_t now = Clock::Current().UnixMs();
    if (paused) {
        startPauseTime = now;
    } else if (startPauseTime != 0) {
        pauseTime += static_cast<float>(now - startPauseTime) / 1000;
        startPauseTime = 0;
    }
}

void MiniGame::SetFrozen(bool frozen) {
    _isFrozen = frozen;
}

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

void MiniGame::FireEvent(FlumboEventTriggerType event) {
    if (flumboEventTrigger) flumboEventTrigger->ExecuteTrigger(event, EventData{});
}

void MiniGame::OnFrame() {
    if (_isPaused || !SceneFadeDone) return;
    IntroGameStates();
    switch (GameState) {
        case eGameStates::Play: PlayStep(); break;
        case eGameStates::GameOver: GameOverStep(); break;
        case eGameStates::None: AfterGameStep(); break;
        default: break;
    }
}

void MiniGame::OnPause(bool paused) {
    // Sent to the background in play: open the pause menu, as the player would have.
    if (paused && !_isPaused && GameState == eGameStates::Play && pauseButton) pauseButton->Click();
}

Routine MiniGame::AnimationParticleEffect(Ref<Animator> animation, float seconds) {
    if (!animation) co_return;
    animation->SetBool("On", true);
    co_await Seconds(seconds);
    if (animation) animation->SetBool("On", false);
}

}  // namespace hoplark
