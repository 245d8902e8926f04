/*
 * Runs a dodging game in which OnFrame times the throws and Throw sends the next ball at the
 * avatar. GroundPoundPush answers a ground pound by starting the routine Pound, which grows a
 * sphere round the avatar and holds the flag isDoingAction for a while after it. The counter
 * throws_ picks both the thrower and the kind of ball.
 */
#include "app/showroom/DodgeBallPractice.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/spawning/SpawnerBall.h"
#include "minigame/spawning/SpawnersCollection.h"

namespace hoplark {

void DodgeBallPractice::Describe(Schema<DodgeBallPractice>& type) {
    type.Base<MiniGame>()
        .Field("Pool", &DodgeBallPractice::Pool)
        .Field("Throwers", &DodgeBallPractice::Throwers)
        .Field("Kinds", &DodgeBallPractice::Kinds)
        .Field("ThrowInterval", &DodgeBallPractice::ThrowInterval)
        .Field("FirstThrow", &DodgeBallPractice::FirstThrow)
        .Field("PoundSphere", &DodgeBallPractice::PoundSphere)
        .Field("PoundRadius", &DodgeBallPractice::PoundRadius)
        .Field("PoundSeconds", &DodgeBallPractice::PoundSeconds)
        .Field("PoundAfterglow", &DodgeBallPractice::PoundAfterglow)
        .Action("Throw", &DodgeBallPractice::Throw);
}

void DodgeBallPractice::OnFrame() {
    MiniGame::OnFrame();
    if (GameState != eGameStates::Play || IsPaused() || !SceneFadeDone) return;
    sinceThrow_ += Time::Delta();
    // throws_ also counts throws made through the "Throw" action, so after one of those the wait
    // is already ThrowInterval.
    const float due = throws_ == 0 ? FirstThrow : ThrowInterval;
    if (sinceThrow_ < due) return;
    sinceThrow_ = 0;
    Throw();
}

void DodgeBallPractice::Throw() {
    MiniGameAvatar* avatar = Avatar();
    if (!Pool || Throwers.empty() || Kinds.empty() || !avatar) return;
    const Ref<Node>& from = Throwers[static_cast<size_t>(throws_) % Throwers.size()];
    // Throwers and kinds go round separately. With three throwers and two kinds, throw number 4
    // (counted from 0) comes from thrower 1 with kind 0.
    const DodgeBall kind = Kinds[static_cast<size_t>(throws_) % Kinds.size()];
    ++throws_;
    // An empty thrower slot still uses up its turn, since the count has already gone up.
    if (from) Pool->Spawn<SpawnerBall>(from->Position(), avatar->AvatarCentre(), kind);
}

void DodgeBallPractice::GroundPoundPush(float power) {
    // A second pound during the first, afterglow included, is ignored, or two routines would share
    // the same flags.
    if (pounding_) return;
    Start(Pound(PoundRadius * std::clamp(power, 0.f, 1.f)));
}

Routine DodgeBallPractice::Pound(float radius) {
    pounding_ = true;
    isDoingAction = true;
    MiniGameAvatar* avatar = Avatar();
    const Ref<Node> sphere = PoundSphere && avatar ? PoundSphere->Copy(avatar->AvatarCentre(), kNoRotation) : nullptr;
    if (sphere) sphere->SetActive(true);
    // Without a template or an avatar there is no sphere, and the routine goes straight to the
    // afterglow.
    for (float grown = 0; grown < PoundSeconds && sphere; grown += Time::Delta()) {
        // The sphere starts at the floor of 0.01, as `grown` is 0 in the first step and would give
        // a scale of zero. With a radius of 3.5 and 0.35 seconds, it reaches 1.75 after 0.175
        // seconds.
        sphere->SetLocalScale(Vec3(std::max(0.01f, radius * grown / PoundSeconds)));
        co_await NextFrame();
    }
    if (sphere) sphere->Destroy();
    co_await Seconds(PoundAfterglow);
    isDoingAction = false;
    pounding_ = false;
}

}  // namespace hoplark
