/*
 * Moves a capsule through nearby shapes in short strides, pushing it out of whatever it enters.
 * `Walk` gathers the obstacles once and shifts its own copy of the shape, so the node stays put
 * until the whole path is known. `Move` frees the capsule first, then travels level, then up or
 * down, and last looks for ground. Contacts noted while pushing are told to listeners at the end,
 * when the node and `grounded_` are up to date.
 */
#include "engine/physics/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/simulation/PhysicsSystem.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kGroundReach = 0.03f;  ///< ground this close below still carries
constexpr float kAllowedDepth = 1e-4f;
// With a radius of 0.5 this allows 64 m along each leg; a longer one ends there.
constexpr float kMostStrides = 256;
constexpr int kMostPushes = 6;

/// One move: the capsule advances in strides too short to cross a wall, and is pushed out of whatever it has entered.
class Walk {
public:
    Walk(CapsuleMover& mover, Vec3 offset) : mover_(mover), capsule_(mover), direction_(Normalized(offset)) {
        Bounds reach = capsule_.WorldBounds();
        const Vec3 margin(Length(offset) + capsule_.Form().Radius);
        reach = {reach.Min - margin, reach.Max + margin};
        obstacles_ = PhysicsSystem::Current().ObstaclesFor(mover, reach);
    }

    void Advance(Vec3 offset) {
        // Half a radius keeps the capsule's middle on the near side of a wall it enters, so it is
        // pushed back and not through. For a radius of 0.5, an offset of 0.6 takes 3 strides of
        // 0.2. A zero offset takes none, so the division below is not reached.
        const float stride = capsule_.Form().Radius / 2;
        const float strides = std::ceil(Length(offset) / stride);
        for (float done = 0; done < std::min(strides, kMostStrides); ++done) {
            Shift(offset / strides);
            const bool landed = PushOut();
            // The rest of a fall would only press into the same ground.
            if (landed && offset.y < 0) return;
        }
    }

    /// Says whether the ground had to push.
    bool PushOut() {
        bool carried = false;
        for (int push = 0; push < kMostPushes; ++push) {
            const std::vector<Touching> all = Touches(-kAllowedDepth);
            if (all.empty()) break;
            // Moving out of the deepest contact often clears others too, so the contacts are
            // measured afresh after each push.
            const Touching& deepest = *std::ranges::min_element(all, {}, [](auto& t) { return t.gap.Distance; });
            carried |= Carries(deepest);
            Note(deepest);
            Shift(WayOut(deepest));
        }
        return carried;
    }

    bool IsOnGround() const {
        return std::ranges::any_of(Touches(kGroundReach), [&](const Touching& touch) { return Carries(touch); });
    }

    Vec3 Travelled() const { return travelled_; }
    const std::vector<MoverHit>& Hits() const { return hits_; }

private:
    struct Touching {
        const Shape* shape;
        Gap gap;
    };

    std::vector<Touching> Touches(float within) const {
        std::vector<Touching> all;
        for (const Shape* obstacle : obstacles_) {
            for (const Gap& gap : capsule_.GapsTo(*obstacle, within)) all.push_back({obstacle, gap});
        }
        return all;
    }

    // The test for a positive y also keeps the division in `WayOut` valid if `MaxSlope` is 90 or
    // more.
    bool IsGentle(Vec3 normal) const { return normal.y > 0 && Angle(normal, kUp) <= mover_.MaxSlope; }
    bool Carries(const Touching& touch) const { return IsGentle(touch.gap.Normal) || IsStep(touch); }

    /// A low edge with room to stand just behind it. Loose things are pushed rather than climbed.
    bool IsStep(const Touching& touch) const {
        constexpr float kProbe = 0.05f;
        const Gap& gap = touch.gap;
        if (gap.Normal.y <= 0 || gap.Point.y - capsule_.WorldBounds().Min.y > mover_.StepHeight) return false;
        if (const auto body = touch.shape->Source()->Body(); body && body->IsFree()) return false;
        // Starts 0.1 above the edge and 0.05 behind it, then looks down 0.15, so to 0.05 below the
        // edge. In a wall that goes on upwards the ray starts inside and finds no top.
        const Vec3 above = gap.Point + (2.f * kUp - Normalized(ProjectOnPlane(gap.Normal, kUp))) * kProbe;
        const auto top = touch.shape->Cast({above, -kUp}, 3 * kProbe);
        return top && IsGentle(top->Normal);
    }

    /// Straight up from ground, so that it does not creep downhill, and level from a wall, so that it cannot climb it.
    Vec3 WayOut(const Touching& touch) const {
        const Vec3 normal = touch.gap.Normal;
        const float depth = -touch.gap.Distance;
        // The rise that undoes the depth along the normal: a depth of 0.04 on a slope whose normal
        // has y = 0.8 lifts by 0.05.
        if (IsGentle(normal)) return kUp * (depth / normal.y);
        if (normal.y <= 0) return normal * depth;
        const Vec3 level = ProjectOnPlane(normal, kUp);
        if (!IsStep(touch)) return level * (depth / Dot(level, level));
        const float radius = capsule_.Form().Radius;
        // From the edge to the centre of the capsule's round end. The lift brings that centre back
        // to one radius from the edge: radius 0.5, depth 0.125 and normal (0.8, 0.6, 0) give (0.3,
        // 0.225, 0), hence 0.4 - 0.225 = 0.175.
        const Vec3 fromEdge = normal * std::max(0.f, radius - depth);
        return kUp * (std::sqrt(radius * radius - fromEdge.x * fromEdge.x - fromEdge.z * fromEdge.z) - fromEdge.y);
    }

    void Shift(Vec3 offset) {
        capsule_.Shift(offset);
        travelled_ += offset;
    }

    void Note(const Touching& touch) {
        Collider* other = touch.shape->Source();
        // One hit for each collider and move, with the details of the first contact.
        if (std::ranges::any_of(hits_, [&](const MoverHit& hit) { return hit.Other.Is(other); })) return;
        hits_.push_back({other, touch.gap.Point, touch.gap.Normal, direction_});
    }

    const CapsuleMover& mover_;
    Shape capsule_;
    Vec3 direction_;
    Vec3 travelled_{0};
    std::vector<Shape*> obstacles_;
    std::vector<MoverHit> hits_;
};

}  // namespace

void CapsuleMover::Describe(Schema<CapsuleMover>& type) {
    type.Base<CapsuleCollider>()
        .Field("StepHeight", &CapsuleMover::StepHeight)
        .Field("MaxSlope", &CapsuleMover::MaxSlope);
}

void CapsuleMover::Move(Vec3 offset) {
    if (!IsLive()) return;
    Walk walk(*this, offset);
    walk.PushOut();
    walk.Advance({offset.x, 0, offset.z});
    walk.Advance({0, offset.y, 0});
    // A rising mover does not count as grounded, even while the floor it leaves is still within
    // reach.
    grounded_ = offset.y <= 0 && walk.IsOnGround();
    if (walk.Travelled() != Vec3(0)) Owner().Move(walk.Travelled());

    // A listener may destroy the mover, so the loop uses only this reference and the local `walk`.
    const Ref<Node> node = Owner();
    for (const MoverHit& hit : walk.Hits()) {
        TellComponents(node, hit.Other, "OnMoverHit", [&](Component& listener) { listener.OnMoverHit(hit); });
    }
}

}  // namespace hoplark
