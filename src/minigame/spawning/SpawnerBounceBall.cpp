#include "minigame/spawning/SpawnerBounceBall.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/BounceBallPeers.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kWarnReach = 10;      ///< how far ahead the ball looks for the avatar
constexpr float kBounceReach = 1000;  ///< how far back it looks for the wall it bounces off

}  // namespace

void SpawnerBounceBall::Describe(Schema<SpawnerBounceBall>& type) {
    type.Base<SpawnerBall>().Field("bounceBall", &SpawnerBounceBall::bounceBall);
}

float SpawnerBounceBall::ReboundSpeed(DodgeBall kind) {
    switch (kind) {
        case DodgeBall::Hard: return 9;
        case DodgeBall::Medium: return 6;
        default: return 3;
    }
}

void SpawnerBounceBall::OnStart() {
    avatarLayer = LayerMask::Of({"Avatar"});
}

void SpawnerBounceBall::OnFrame() {
    if (Fly()) WarnAvatar();
}

void SpawnerBounceBall::WarnAvatar() {
    const auto hit = Physics::CastRay({Owner().Position(), Owner().Forward()}, kWarnReach, avatarLayer);
    if (!hit || !hit->Other) return;
    const Ref<Node> parent = hit->Other->Owner().Parent();
    if (!parent) return;
    for (const Ref<Component>& part : parent->GetAll()) {
        if (auto* listener = part->As<ImminentHitListener>())
            listener->ImminentHit(Ref<Node>(&Owner()), hit->Distance, Speed);
    }
}

void SpawnerBounceBall::OnTriggerEnter(Collider& other) {
    const Ref<MiniGame> game = GameController();
    const Ref<PlayerStats> stats = game ? game->Stats() : nullptr;
    const Node& node = other.Owner();
    if (node.Tag() == "GroundPoundSphere" || (game && game->isDoingAction)) {
        ReflectDirection();
        PlayAudioIdAvatarHit();
        if (stats) ++stats->ballsDodged;
        return;
    }
    if (node.Layer() == LayerIndex("Avatar")) {
        PlayAudioIdAvatarHit();
        // Only a hit in play ends the game: one after it would start the ending over again.
        if (game && game->GameState == MiniGame::eGameStates::Play) HitAvatar(other);
    } else if (node.Layer() == LayerIndex("Walls")) {
        // A ball that reaches a wall was dodged, or thrown well: it scores its points once.
        PlayAudioIdTrampolineHit();
        CollectBallScore(0);
    }
    Bounce();
}

void SpawnerBounceBall::Bounce() {
    const Vec3 from = Owner().Position();
    if (const auto hit = Physics::CastRay({from, throwDirection}, kBounceReach)) {
        // Off the wall's face only: the bounce stays level.
        Vec3 normal = Normalized(hit->Normal);
        normal.y = 0;
        throwDirection = Reflect(Normalized(throwDirection), normal);
        if (bounceBall) {
            const Ref<Node> pickup = bounceBall->Copy(hit->Point + throwDirection, kNoRotation);
            for (const Ref<Component>& part : pickup->GetAll()) {
                if (auto* rebound = part->As<ReboundPickup>()) rebound->Rebound(throwDirection, ReboundSpeed(Kind));
            }
        }
    }
    Harvest();
}

}  // namespace hoplark
