#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace hoplark {

struct RayHit {
    Ref<Collider> Other;
    Vec3 Point{0};
    Vec3 Normal{0};
    float Distance = 0;
};

/// Questions about the shapes in the scene, as they stand at this very moment. Triggers are found too. A ray that
/// starts inside or on a shape misses it.
namespace Physics {

inline constexpr Vec3 kGravity{0, -9.81f, 0};
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// Every layer but "Ignore Raycast".
LayerMask UsualLayers();

/// The nearest hit. The ray's direction may have any length; one of zero hits nothing.
std::optional<RayHit> CastRay(Ray ray, float length = kUnlimited, LayerMask layers = UsualLayers());
std::optional<RayHit> CastLine(Vec3 from, Vec3 to, LayerMask layers = UsualLayers());
/// One hit for each shape on the way, the nearest first.
std::vector<RayHit> CastRayThrough(Ray ray, float length = kUnlimited, LayerMask layers = UsualLayers());

std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, LayerMask layers = LayerMask::All());

/// Lets two shapes pass through each other unnoticed, until either is switched off.
void IgnorePair(const Collider& a, const Collider& b, bool ignore = true);

}  // namespace Physics
}  // namespace hoplark
