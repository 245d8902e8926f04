#include "games/dodgeball/DodgeBallPickup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/TrampolineBehaviour.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/throwing/PlayerThrowController.h"

namespace hoplark {
namespace {

constexpr float kSearchStep = 0.1f;     ///< units between two landing spots tried
constexpr float kDropReach = 10;        ///< how far down a landing spot looks for a trampoline
constexpr float kLandingRadius = 0.5f;  ///< a ball comes to rest at most this far from its trampoline's centre
constexpr float kWallLift = 0.2f;       ///< a hop ends this far above where it meets the wall
constexpr float kSettleSpeed = 3;       ///< at least, of the hop on to the court after a path that ended off it
constexpr float kSettleSeconds = 1.2f;  ///< at most, of that hop
constexpr float kMostPathSeconds = 3;   ///< a path's hops take no longer, however slow
constexpr float kNetCheckLift = 2;      ///< over the beds, under the nets' tops: a level ray meets nets
constexpr float kRestLift = 0.45f;      ///< a settled ball's centre over its bed
constexpr float kSpinRadius = 0.4f;     ///< units: the ball's, for how fast it turns as it flies
constexpr float kLeastSpin = 1e-4f;     ///< units of a frame's way below which it does not turn

LayerMask Walls() {
    return LayerMask::Of({"Walls"});
}

/// The node of the shape's trampoline, the shape's own or a parent's; none when it is no trampoline's.
Ref<Node> TrampolineOf(const Collider& shape) {
    for (Ref<Node> node(&shape.Owner()); node; node = node->Parent()) {
        if (node->Get<TrampolineBehaviour>()) return node;
    }
    return {};
}

}  // namespace

void DodgeBallPickup::Describe(Schema<DodgeBallPickup>& type) {
    type.Base<DebugBehaviour>().Action("Hide", &DodgeBallPickup::Hide);
}

void DodgeBallPickup::OnStart() {
    playerLayer = LayerIndex("Avatar");
}

void DodgeBallPickup::Hide() {
    tick = -1;
    Owner().SetActive(false);
}

void DodgeBallPickup::Rebound(Vec3 direction, float speed) {
    Vec3 position = Owner().Position();
    bouncePoints.clear();
    onTrampoline_ = false;
    if (!WithinTheNets(position)) {
        // Its path would bounce about beyond the nets, out of reach: it hops back over at once.
        DebugLog("Left beyond the nets");
        SettleOnCourt(position);
    } else {
        while (!CalculatePath(position, direction, speed)) {
            speed = std::clamp(speed / 2, kLeastSpeed, kMostSpeed);
            if (static_cast<int>(bouncePoints.size()) >= kMostSegments) {
                DebugLog("The walls keep the ball bouncing");
                break;
            }
        }
        float seconds = 0;
        for (const BouncePoint& hop : bouncePoints) seconds += hop.time;
        if (seconds > kMostPathSeconds) {
            // Slow hops across the court would keep it in the air for long, and take it high: the path keeps its
            // shape, and its hops their speeds to one another, but takes no longer than the bound.
            const float quicker = seconds / kMostPathSeconds;
            for (BouncePoint& hop : bouncePoints) {
                if (hop.time > 0)
                    hop = BouncePoint(hop.startPoint, hop.endPoint,
                                      Distance(hop.startPoint, hop.endPoint) / hop.time * quicker);
            }
        }
        if (!bouncePoints.empty() && !onTrampoline_) SettleOnCourt(bouncePoints.back().endPoint);
    }
    if (bouncePoints.empty()) return;
    tick = 0;
    at = 0;
}

bool DodgeBallPickup::CalculatePath(Vec3& position, Vec3& direction, float speed) {
    const Vec3 heading = Normalized(direction);
    const auto wall = Physics::CastRay({position, heading}, Physics::kUnlimited, Walls());
    if (!wall) {
        DebugLog("No Walls found");
        return true;
    }
    const float reach = wall->Distance;
    if (speed < reach) {
        for (float s = speed; s < reach; s += kSearchStep) {
            const Vec3 over = position + s * heading;
            const auto below = Physics::CastRay({over, -kUp}, kDropReach, Walls());
            const Ref<Node> trampoline = below && below->Other ? TrampolineOf(*below->Other) : Ref<Node>();
            if (!trampoline) continue;
            const Vec3 centre = trampoline->Position();
            Vec3 end = below->Point;
            if (Distance(end, centre) > kLandingRadius) end = centre + kLandingRadius * Normalized(end - centre);
            bouncePoints.emplace_back(position, end, speed);
            onTrampoline_ = true;
            return true;
        }
    }
    Vec3 normal = Normalized(wall->Normal);
    normal.y = 0;
    direction = SnapTo(Reflect(heading, normal), normal, kSnapAngle);
    bouncePoints.emplace_back(position, wall->Point + kUp * kWallLift, speed);
    position = wall->Point;
    return false;
}

Vec3 DodgeBallPickup::SnapTo(Vec3 v, Vec3 normal, float snapAngle) const {
    const float a = Angle(v, normal);
    DebugLog(fmt::format("{}", a));
    if (a < snapAngle / 2) return kUp * Length(v);
    if (a > 180 - snapAngle / 2) return -kUp * Length(v);
    // Halves go to the even neighbour.
    const float r = std::nearbyint(a / snapAngle);
    float c = r * snapAngle - a;
    if (a + c == 90) c -= snapAngle;
    DebugLog(fmt::format("{}", c));
    return AngleAxis(c, Cross(normal, v)) * v;
}

bool DodgeBallPickup::WithinTheNets(Vec3 position) const {
    const Ref<CourtPlacer> court = CourtPlacer::GetInstance();
    if (!court || court->CellCount() <= 0) return true;
    const Vec3 middle = court->CellPosition(court->CellCount() / 2);
    const Vec3 from{middle.x, middle.y + kNetCheckLift, middle.z};
    const Vec3 level{position.x - from.x, 0, position.z - from.z};
    if (Length(level) < kLeastSpin) return true;
    return !Physics::CastRay({from, Normalized(level)}, Length(level), Walls());
}

void DodgeBallPickup::SettleOnCourt(Vec3 from) {
    const Ref<CourtPlacer> court = CourtPlacer::GetInstance();
    if (!court || court->CellPositions.empty()) return;
    Vec3 nearest = court->CellPositions.front();
    float best = std::numeric_limits<float>::max();
    for (const Vec3& cell : court->CellPositions) {
        const Vec3 level{cell.x - from.x, 0, cell.z - from.z};
        if (Length(level) < best) {
            best = Length(level);
            nearest = cell;
        }
    }
    const Vec3 rest = nearest + kUp * kRestLift;
    bouncePoints.emplace_back(from, rest, std::max(kSettleSpeed, Distance(from, rest) / kSettleSeconds));
}

void DodgeBallPickup::OnFrame() {
    if (tick <= -1 || at >= static_cast<int>(bouncePoints.size())) return;
    if (const Ref<MiniGame> game = MiniGame::GetInstance(); game && game->IsPaused()) return;
    tick += Time::Delta();
    const BouncePoint& hop = bouncePoints[at];
    const Vec3 from = Owner().Position();
    Owner().SetPosition(hop.GetPosition(std::min(tick, hop.time)));
    Spin(Owner().Position() - from);
    if (tick <= hop.time) return;
    if (at + 1 < static_cast<int>(bouncePoints.size())) {
        ++at;
        tick = 0;
    } else {
        tick = -1;
    }
}

void DodgeBallPickup::Spin(Vec3 moved) {
    // Turned about the level line across its way, as far as a ball of its size rolls.
    const Vec3 level{moved.x, 0, moved.z};
    if (Length(level) < kLeastSpin) return;
    const Vec3 axis = Normalized(Cross(kUp, level));
    Owner().SetRotation(AngleAxis(Degrees(Length(level) / kSpinRadius), axis) * Owner().Rotation());
}

Ref<PlayerThrowController> DodgeBallPickup::CatcherOf(Node& touched) const {
    for (Ref<Node> node(&touched); node; node = node->Parent()) {
        if (const Ref<PlayerThrowController> catcher = node->Get<PlayerThrowController>()) return catcher;
    }
    // The controller need not sit above the figure that it bounces: then it is the one that drives this figure.
    for (const Ref<PlayerThrowController>& catcher : Scenes::FindAll<PlayerThrowController>()) {
        const Ref<PlayerController> jumper = catcher->playerController;
        if (!jumper || !jumper->Avatar) continue;
        for (Ref<Node> node(&touched); node; node = node->Parent()) {
            if (node.Is(jumper->Avatar.Get())) return catcher;
        }
    }
    return {};
}

void DodgeBallPickup::OnTriggerEnter(Collider& other) {
    if (playerLayer < 0) playerLayer = LayerIndex("Avatar");
    if (other.Owner().Layer() != playerLayer) return;
    const Ref<PlayerThrowController> catcher = CatcherOf(other.Owner());
    if (catcher && catcher->PickupBall()) Hide();
}

}  // namespace hoplark
