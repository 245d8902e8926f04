/*
 * Answers ray and overlap questions by testing each shape on the given layers in turn, so the cost
 * grows with their number. `CastLine` and `CastRay` both end in `CastRayThrough`, which does the
 * testing and sorting.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/simulation/PhysicsSystem.h"

namespace hoplark::Physics {

LayerMask UsualLayers() {
    return ~LayerMask::Of({"Ignore Raycast"});
}

std::optional<RayHit> CastRay(Ray ray, float length, LayerMask layers) {
    const std::vector<RayHit> hits = CastRayThrough(ray, length, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::optional<RayHit> CastLine(Vec3 from, Vec3 to, LayerMask layers) {
    // The direction is normalised further on, so the length has to be passed separately. Two equal
    // points hit nothing.
    return CastRay({from, to - from}, Distance(from, to), layers);
}

std::vector<RayHit> CastRayThrough(Ray ray, float length, LayerMask layers) {
    std::vector<RayHit> hits;
    ray.Direction = Normalized(ray.Direction);
    if (ray.Direction == Vec3(0)) return hits;
    for (Shape* shape : PhysicsSystem::Current().ShapesOn(layers)) {
        if (const auto hit = shape->Cast(ray, length)) hits.push_back(*hit);
    }
    // Shapes hit at the same distance keep the order in which they were tested.
    std::ranges::stable_sort(hits, {}, &RayHit::Distance);
    return hits;
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, LayerMask layers) {
    const Shape ball(centre, radius);
    std::vector<Ref<Collider>> found;
    for (Shape* shape : PhysicsSystem::Current().ShapesOn(layers)) {
        if (ball.Overlaps(*shape)) found.emplace_back(shape->Source());
    }
    return found;
}

void IgnorePair(const Collider& a, const Collider& b, bool ignore) {
    PhysicsSystem::Current().IgnorePair(a, b, ignore);
}

}  // namespace hoplark::Physics
