#include "social/highfive/HighFiveHandler_Connector.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/LobbyMusic.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/content/Value.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "social/highfive/HighFiveHandler.h"

namespace hoplark {
namespace {

struct Shared {
    Ref<HighFiveHandler_Connector> instance;
};

constexpr float kLobbyMusicFade = 1;  ///< seconds
/// Seconds of game time that a run on its own stays on the screen, as long as the lobby's high five lasts.
constexpr float kAloneRun = 2.6f;
constexpr const char* kLobbyScene = "Lobby";

}  // namespace

void HighFiveHandler_Connector::Describe(Schema<HighFiveHandler_Connector>& type) {
    type.Base<DebugBehaviour>()
        .Field("isEnabled", &HighFiveHandler_Connector::isEnabled)
        .Field("debugTest", &HighFiveHandler_Connector::debugTest)
        .Field("mainObject", &HighFiveHandler_Connector::mainObject)
        .Field("myCamera", &HighFiveHandler_Connector::myCamera)
        .Field("avatar1", &HighFiveHandler_Connector::avatar1)
        .Field("avatar2", &HighFiveHandler_Connector::avatar2)
        .Field("puffParticle", &HighFiveHandler_Connector::puffParticle)
        .Field("ownSounds", &HighFiveHandler_Connector::ownSounds)
        .Field("mainAnimationName", &HighFiveHandler_Connector::mainAnimationName)
        .Field("avatarHitTime", &HighFiveHandler_Connector::avatarHitTime)
        .Field("useSlomo", &HighFiveHandler_Connector::useSlomo)
        .Field("highFiveMusic", &HighFiveHandler_Connector::highFiveMusic)
        .Field("highFiveHit", &HighFiveHandler_Connector::highFiveHit)
        .Field("slomoRange", &HighFiveHandler_Connector::slomoRange)
        .Field("slomoLerpTimes", &HighFiveHandler_Connector::slomoLerpTimes)
        .Field("slomoTargetTimeScale", &HighFiveHandler_Connector::slomoTargetTimeScale);
}

void HighFiveHandler_Connector::CheckContent(const Value& fields) {
    // The slow-down ramp divides by this span, and a time scale of 0 would hold the run, and with it the slow motion,
    // for ever.
    if (slomoLerpTimes.x <= slomoRange.x) fields.Fail("slomoLerpTimes.x must lie above slomoRange.x");
    if (slomoTargetTimeScale <= 0 || slomoTargetTimeScale > 1) fields.Fail("slomoTargetTimeScale must lie in (0, 1]");
}

Ref<HighFiveHandler_Connector> HighFiveHandler_Connector::Instance() {
    return World::Current().Service<Shared>().instance;
}

void HighFiveHandler_Connector::OnCreate() {
    World::Current().Service<Shared>().instance = this;
    if (isEnabled || debugTest) Toggle(false);
}

void HighFiveHandler_Connector::OnFrame() {
    if (!lookedForTheLobby_) {
        lookedForTheLobby_ = true;
        // A stage that nobody drives would leave the screen black.
        if (!debugTest && !HighFiveHandler::Instance()) alone_ = Start(PlayAlone());
    }
    if (!debugTest) return;
    debugTest = false;
    ShowAvatars(std::nullopt, std::nullopt);
}

Routine HighFiveHandler_Connector::PlayAlone() {
    if (ownSounds && !SoundPoolManager::GetInstance()) ownSounds->SetActive(true);
    TakeWhatIsMissing();
    std::optional<CustomizationSet> player;
    if (customizer_) player = customizer_->playerCustomization;
    ShowAvatars(player, std::nullopt);
    co_await Seconds(kAloneRun);
    EndHighFive();
    Scenes::Load(kLobbyScene);
}

void HighFiveHandler_Connector::OnDisable() {
    EndSlowMotion();
}

void HighFiveHandler_Connector::OnDestroy() {
    EndSlowMotion();
    Ref<HighFiveHandler_Connector>& instance = World::Current().Service<Shared>().instance;
    if (instance.Is(this)) instance = {};
}

void HighFiveHandler_Connector::TakeWhatIsMissing() {
    if (!soundPool_) soundPool_ = SoundPoolManager::GetInstance();
    if (!customizer_) customizer_ = CharacterCustomizer::Instance();
    if (!animator1_ || !animator2_) {
        animator1_ = avatar1 ? avatar1->Find<Animator>(Include::Inactive) : Ref<Animator>();
        animator2_ = avatar2 ? avatar2->Find<Animator>(Include::Inactive) : Ref<Animator>();
    }
    if (!lobbyMusic_) lobbyMusic_ = Scenes::Find<LobbyMusic>();
}

void HighFiveHandler_Connector::ShowAvatars(std::optional<CustomizationSet> set1,
                                            std::optional<CustomizationSet> set2) {
    TakeWhatIsMissing();
    if (lobbyMusic_) {
        lobbyMusic_->StopLobbyMusic(kLobbyMusicFade);
        musicStopped_ = true;
    }
    if (soundPool_) soundPool_->PlaySoundPushed(highFiveMusic);

    Dress(avatar1, set1);
    Dress(avatar2, set2);

    // Shown before the run is played: waking a figure starts its animator afresh.
    Toggle(true);
    for (const Ref<Animator>& animator : {animator1_, animator2_}) {
        if (animator) animator->Play(mainAnimationName, Animator::kAnyLayer, 0.f);
    }

    if (useSlomo) {
        slowMotion_.Stop();
        EndSlowMotion();
        slowMotion_ = Start(SlowMotion());
    }
    hit_.Stop();
    hit_ = CallAfter(avatarHitTime, [this] { Hit(); });
}

void HighFiveHandler_Connector::Dress(const Ref<Node>& avatar, std::optional<CustomizationSet>& look) {
    if (!avatar || !customizer_) return;
    customizer_->ResetCharacter(avatar);
    // Taking clothes off leaves the last outfit's material on the body, so a figure with no look is dressed as a new
    // player starts out: bare, with nothing left from the last high five.
    CustomizationSet bare = customizer_->GetDefaultCustomization();
    customizer_->RequestCustomization(look ? *look : bare, avatar);
}

void HighFiveHandler_Connector::Hit() {
    if (puffParticle) puffParticle->SetActive(true);
    if (soundPool_) soundPool_->PlaySoundPushed(highFiveHit);
}

void HighFiveHandler_Connector::EndHighFive() {
    slowMotion_.Stop();
    hit_.Stop();
    EndSlowMotion();
    Toggle(false);
    if (musicStopped_ && lobbyMusic_) lobbyMusic_->PlayLobbyMusic();
    musicStopped_ = false;
}

void HighFiveHandler_Connector::Toggle(bool activate) {
    if (mainObject) mainObject->SetActive(activate);
    if (myCamera) myCamera->SetEnabled(activate);
    if (puffParticle) puffParticle->SetActive(false);
}

float HighFiveHandler_Connector::RunTime() {
    return animator1_ ? animator1_->CurrentState().NormalizedTime : 0;
}

Routine HighFiveHandler_Connector::SlowMotion() {
    const float target = slomoTargetTimeScale;
    while (RunTime() < slomoRange.x) co_await NextFrame();

    slowed_ = true;
    const float slowDown = slomoLerpTimes.x - slomoRange.x;
    while (Time::Scale() != target) {
        const float step = slowDown > 0 ? (RunTime() - slomoRange.x) / slowDown : 1;
        Time::SetScale(MoveTowards(1, target, step));
        if (Time::Scale() == target) break;
        co_await NextFrame();
    }

    if (slomoLerpTimes.y < slomoRange.y) {
        while (RunTime() < slomoLerpTimes.y) co_await NextFrame();
        const float speedUp = slomoLerpTimes.y - slomoRange.y;
        while (Time::Scale() != 1) {
            Time::SetScale(MoveTowards(target, 1, 1 - (RunTime() - slomoRange.y) / speedUp));
            if (Time::Scale() == 1) break;
            co_await NextFrame();
        }
    } else {
        while (RunTime() < slomoRange.y) co_await NextFrame();
    }
    EndSlowMotion();
}

void HighFiveHandler_Connector::EndSlowMotion() {
    if (slowed_) Time::SetScale(1);
    slowed_ = false;
}

}  // namespace hoplark
