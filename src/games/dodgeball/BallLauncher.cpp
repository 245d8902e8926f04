/*
 * Keeps a clock of its own, played_, and calls Fire when it reaches nextShot_. The clock advances
 * only in play, and stands still during a pause or while the avatar holds a ball. Fire can also be
 * called from outside as an action, which leaves the schedule as it is.
 */
#include "games/dodgeball/BallLauncher.h"

#include <algorithm>

#include "core/audio/SoundPoolManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/throwing/PlayerThrowController.h"

namespace hoplark {

void BallLauncher::Describe(Schema<BallLauncher>& type) {
    type.Base<DebugBehaviour>()
        .Field("Pool", &BallLauncher::Pool)
        .Field("Kinds", &BallLauncher::Kinds)
        .Field("Interval", &BallLauncher::Interval)
        .Field("FirstShot", &BallLauncher::FirstShot)
        .Field("WarnSeconds", &BallLauncher::WarnSeconds)
        .Field("AfterThrow", &BallLauncher::AfterThrow)
        .Field("Lamp", &BallLauncher::Lamp)
        .Field("Muzzle", &BallLauncher::Muzzle)
        .Field("FireSound", &BallLauncher::FireSound)
        .Action("Fire", &BallLauncher::Fire);
}

void BallLauncher::OnFrame() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    if (!game || game->IsPaused()) return;
    if (game->GameState != MiniGame::eGameStates::Play) {
        ShowLamp(false);
        return;
    }
    if (!started_) {
        started_ = true;
        nextShot_ = FirstShot;
    }
    if (Aiming()) {
        ShowLamp(false);
        // With played_ at 8, a shot due at 9 moves to 9.5, while one due at 12 stays. As the clock
        // is stopped, the delay counts from the release of the ball.
        nextShot_ = std::max(nextShot_, played_ + AfterThrow);
        return;
    }
    played_ += Time::Delta();
    ShowLamp(played_ >= nextShot_ - WarnSeconds);
    if (played_ < nextShot_) return;
    Fire();
    // Counting from the due time and not from played_ keeps late frames from adding up: 3, 9, 15.
    // An Interval of zero or less becomes 1, or nextShot_ would never move ahead.
    nextShot_ += Interval > 0 ? Interval : 1;
}

void BallLauncher::Fire() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    MiniGameAvatar* avatar = game ? game->Avatar() : nullptr;
    if (!Pool || !avatar || Kinds.empty()) return;
    const DodgeBall kind = Kinds[static_cast<size_t>(shots_) % Kinds.size()];
    const Vec3 from = Muzzle ? Muzzle->Position() : Owner().Position();
    // A failed spawn leaves shots_ alone, so the next shot tries the same kind again.
    if (!Pool->Spawn<SpawnerBounceBall>(from, avatar->AvatarCentre(), kind)) return;
    ++shots_;
    if (const Ref<SoundPoolManager> sounds = game->Manager(); sounds && !FireSound.empty()) {
        sounds->PlaySoundPushed(FireSound);
    }
    ShowLamp(false);
}

bool BallLauncher::Aiming() {
    if (!thrower_) thrower_ = Scenes::Find<PlayerThrowController>();
    return thrower_ && thrower_->holdingBall;
}

void BallLauncher::ShowLamp(bool on) {
    if (Lamp && Lamp->IsActiveSelf() != on) Lamp->SetActive(on);
}

}  // namespace hoplark
