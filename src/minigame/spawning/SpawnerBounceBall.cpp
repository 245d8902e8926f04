#include "minigame/spawning/SpawnerBounceBall.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/BounceBallPeers.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kWarnReach = 10;       ///< how far ahead the ball looks for the avatar
constexpr float kBounceReach = 1000;   ///< how far back it looks for the wall it bounces off
constexpr float kPickupClearance = 1;  ///< how far from the wall's face the ball left behind starts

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
    wallLayer = LayerMask::Of({"Walls"});
}

void SpawnerBounceBall::OnFrame() {
    if (Fly()) WarnAvatar();
}

void SpawnerBounceBall::WarnAvatar() {
    const auto hit = Physics::CastRay({Owner().Position(), Owner().Forward()}, kWarnReach, avatarLayer);
    if (!hit || !hit->Other) return;
    const Ref<Node> watcher = WatcherOf(hit->Other->Owner());
    if (!watcher) return;
    for (const Ref<Component>& part : watcher->GetAll()) {
        if (auto* listener = part->As<ImminentHitListener>())
            listener->ImminentHit(Ref<Node>(&Owner()), hit->Distance, Speed);
    }
}

Ref<Node> SpawnerBounceBall::WatcherOf(Node& shape) {
    const auto listens = [](const Node& node) {
        for (const Ref<Component>& part : node.GetAll()) {
            if (part->As<ImminentHitListener>()) return true;
        }
        return false;
    };
    if (const Ref<Node> parent = shape.Parent(); parent && listens(*parent)) return parent;
    // The game's avatar is driven from another node, which may not hold its figure: its controller's.
    const Ref<MiniGame> game = GameController();
    MiniGameAvatar* avatar = game ? game->Avatar() : nullptr;
    auto* controller = dynamic_cast<Component*>(avatar);
    if (!controller) return {};
    const Ref<Node> root = avatar->AvatarRoot();
    for (Ref<Node> node(&shape); node && root; node = node->Parent()) {
        if (node.Is(root.Get())) return listens(controller->Owner()) ? Ref<Node>(&controller->Owner()) : Ref<Node>();
    }
    return {};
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
        // A ball that reaches a wall was dodged, or thrown well: it scores its points once, while the game is on. One
        // still in the air as the avatar is knocked over, or as the clock runs out, scores nothing.
        PlayAudioIdTrampolineHit();
        if (!game || game->GameState == MiniGame::eGameStates::Play) CollectBallScore(0);
    }
    Bounce();
}

void SpawnerBounceBall::Bounce() {
    const Vec3 from = Owner().Position();
    if (const auto hit = Physics::CastRay({from, throwDirection}, kBounceReach, wallLayer)) {
        // Off the wall's face only: the bounce stays level.
        Vec3 normal = hit->Normal;
        normal.y = 0;
        normal = Length(normal) > 0 ? Normalized(normal) : -Normalized(Vec3(throwDirection.x, 0, throwDirection.z));
        // The ball left behind starts on the court's side of the wall, whichever face the ray met: a fast ball may
        // have got its middle past the wall before it touched it.
        Vec3 inwards = Dot(normal, throwDirection) < 0 ? normal : -normal;
        if (const MiniGameCourt* court = FindInScenes<MiniGameCourt>(); court && court->CellCount() > 0) {
            const Vec3 middle = court->CellPosition(court->CellCount() / 2);
            if (Dot(normal, middle - hit->Point) != 0)
                inwards = Dot(normal, middle - hit->Point) > 0 ? normal : -normal;
        }
        throwDirection = Reflect(Normalized(throwDirection), normal);
        if (Dot(throwDirection, inwards) < 0) throwDirection -= 2 * Dot(throwDirection, inwards) * inwards;
        if (bounceBall) {
            const Ref<Node> pickup = bounceBall->Copy(hit->Point + inwards * kPickupClearance, kNoRotation);
            for (const Ref<Component>& part : pickup->GetAll()) {
                if (auto* rebound = part->As<ReboundPickup>()) rebound->Rebound(throwDirection, ReboundSpeed(Kind));
            }
        }
    }
    Harvest();
}

}  // namespace hoplark
