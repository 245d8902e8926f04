// Rays against a shape, and the gap between two shapes.
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/simulation/BulletMath.h"
#include "engine/physics/simulation/Shape.h"

namespace hoplark {
namespace {

/// A ray that meets a surface sooner than this started on it, as one cast from the last hit point does.
constexpr float kOnSurface = 1e-4f;

/// Where a ray's endless line enters a shape.
struct Entry {
    // Counted in lengths of the ray's direction, and negative when the line entered behind the
    // ray's origin.
    float distance;
    Vec3 normal;
};

// Narrows the line to the stretch between each pair of faces in turn: the latest entry and the
// earliest exit bound what lies inside the box. For a box from 0 to 2 on each axis, a ray from
// (-3, 1, 1) along +x enters at 3 and leaves at 5, with the normal on -x.
std::optional<Entry> EnterBox(const Ray& ray, const Bounds& box) {
    Entry entry{-Physics::kUnlimited, Vec3(0)};
    float exit = Physics::kUnlimited;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.Origin[axis], direction = ray.Direction[axis];
        // A ray parallel to these faces never crosses them, and dividing by 0 would spoil the
        // bounds. It either misses outright or leaves this axis without a say.
        if (direction == 0) {
            if (origin < box.Min[axis] || origin > box.Max[axis]) return std::nullopt;
            continue;
        }
        const float low = (box.Min[axis] - origin) / direction, high = (box.Max[axis] - origin) / direction;
        exit = std::min(exit, std::max(low, high));
        if (std::min(low, high) > entry.distance) {
            entry = {std::min(low, high), Vec3(0)};
            entry.normal[axis] = -Sign(direction);
        }
    }
    // An origin inside the box passes with a negative distance, while a box wholly behind has a
    // negative exit and is a miss.
    return entry.distance <= exit && exit >= 0 ? std::optional(entry) : std::nullopt;
}

/// The direction may have any length, so that a ray flattened along a tube's axis finds the tube.
std::optional<Entry> EnterBall(Vec3 origin, Vec3 direction, float radius) {
    // Dividing by the squared length keeps the distance valid for the ray before flattening. From
    // (-3, 0, 0) along (0.6, 0, 0) with radius 1, nearest is 5 and the distance is 3.33, which
    // covers 2 units of x.
    const float pace = Dot(direction, direction);
    // No length is left when the ray runs along the tube, whose side it can then never enter.
    if (pace < 1e-12f) return std::nullopt;
    const float nearest = -Dot(origin, direction) / pace;
    const Vec3 miss = origin + direction * nearest;
    const float inside = radius * radius - Dot(miss, miss);
    if (inside < 0) return std::nullopt;
    const float distance = nearest - std::sqrt(inside / pace);
    return Entry{distance, Normalized(origin + direction * distance)};
}

// Treats the shape as two balls at the ends of `halfLine` and the tube between them; a zero
// `halfLine` is a single ball.
std::optional<Entry> EnterRound(const Ray& ray, Vec3 halfLine, float radius) {
    std::optional<Entry> first;
    const auto consider = [&](const std::optional<Entry>& entry) {
        // The smallest distance wins even when negative, so a ray that starts inside one piece is
        // not credited with entering another.
        if (entry && (!first || entry->distance < first->distance)) first = entry;
    };
    consider(EnterBall(ray.Origin - halfLine, ray.Direction, radius));
    if (halfLine == Vec3(0)) return first;
    consider(EnterBall(ray.Origin + halfLine, ray.Direction, radius));
    const Vec3 axis = Normalized(halfLine);
    const auto tube = EnterBall(ProjectOnPlane(ray.Origin, axis), ProjectOnPlane(ray.Direction, axis), radius);
    // The flattened test knows nothing of the tube's ends, so an entry past them is dropped; there
    // only the balls count.
    if (tube && std::abs(Dot(ray.At(tube->distance), axis)) <= Length(halfLine)) consider(tube);
    return first;
}

std::optional<Entry> EnterMesh(const Ray& ray, btBvhTriangleMeshShape& mesh, float length) {
    struct Nearest : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        // Bullet takes the returned fraction as its new limit, so later triangles are reported
        // only when nearer and the last one found is the nearest.
        btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
            found = {fraction, FromBullet(normal)};
            return fraction;
        }
        std::optional<Entry> found;
    };
    // Starting a little ahead skips the triangle that the ray stands on, which would otherwise cut
    // off all those behind it.
    const btVector3 from = ToBullet(ray.At(kOnSurface)), to = ToBullet(ray.At(kOnSurface + length));
    Nearest nearest(from, to, Nearest::kF_FilterBackfaces);
    mesh.performRaycast(&nearest, from, to);
    // The callback stored a fraction of the segment. With a length of 8, a fraction of 0.25
    // becomes 2.0001.
    if (nearest.found) nearest.found->distance = kOnSurface + nearest.found->distance * length;
    return nearest.found;
}

/// Measures from one convex shape to another, or to each triangle it is handed.
struct GapFinder : btTriangleCallback {
    GapFinder(const btConvexShape& shape, const btTransform& place, const btTransform& otherPlace, float within)
        : shape(shape), within(within) {
        input.m_transformA = place;
        input.m_transformB = otherPlace;
    }

    void Measure(const btConvexShape& other) {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depth;
        btPointCollector closest;
        btGjkPairDetector(&shape, &other, &simplex, &depth).getClosestPoints(input, closest, nullptr);
        // The distance is negative for overlapping shapes, and one equal to `within` is left out.
        // With `within` at 0, mere touching yields nothing.
        if (!closest.m_hasResult || closest.m_distance >= within) return;
        gaps.push_back(
            {FromBullet(closest.m_pointInWorld), FromBullet(closest.m_normalOnBInWorld), closest.m_distance});
    }

    void processTriangle(btVector3* corners, int, int) override {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // A margin would thicken the triangle and make the gap come out too small.
        triangle.setMargin(0);
        Measure(triangle);
    }

    const btConvexShape& shape;
    float within;
    btGjkPairDetector::ClosestPointInput input;
    std::vector<Gap> gaps;
};

/// The part of a box near `region`, both in the box's own space. Measuring against all of a hall's floor would lose
/// the precision that a walker needs.
Bounds NearPart(Vec3 halfSize, const Bounds& region) {
    constexpr float kSpare = 1;
    // For a floor of half size 50 and a region from 9.5 to 10.5, this keeps 8.5 to 11.5, so that
    // the cut faces stay clear of the region. A region beyond the box shrinks to a flat piece on
    // its nearest face.
    return {glm::clamp(region.Min - kSpare, -halfSize, halfSize), glm::clamp(region.Max + kSpare, -halfSize, halfSize)};
}

}  // namespace

std::optional<RayHit> Shape::Cast(const Ray& ray, float length) const {
    const auto near = EnterBox(ray, {bounds_.Min - kOnSurface, bounds_.Max + kOnSurface});
    if (!geometry_ || !near || near->distance > length) return std::nullopt;

    // Turning keeps lengths, so a distance found in the shape's space also holds along the world
    // ray.
    const Ray local{Inverse(rotation_) * (ray.Origin - centre_), Inverse(rotation_) * ray.Direction};
    std::optional<Entry> entry;
    if (triangles_) {
        // Reaches past the far side of the mesh whatever `length` is; hits that are too far are
        // dropped below.
        const float beyond = Distance(ray.Origin, bounds_.Centre()) + Length(bounds_.Size());
        entry = EnterMesh(local, static_cast<btBvhTriangleMeshShape&>(*triangles_), beyond);
    } else if (form_.Kind == ShapeKind::Box) {
        entry = EnterBox(local, localBounds_);
    } else {
        entry = EnterRound(local, form_.HalfSize, form_.Radius);
    }
    // For boxes and round shapes this also turns away a ray that starts inside, since its entry
    // lies behind it.
    if (!entry || entry->distance < kOnSurface || entry->distance > length) return std::nullopt;
    return RayHit{source_, ray.At(entry->distance), rotation_ * entry->normal, entry->distance};
}

std::vector<Gap> Shape::GapsTo(const Shape& other, float within) const {
    // A negative `within` asks for overlaps deeper than that, but must not shrink the search area.
    const float reach = std::max(within, 0.f);
    if (!Intersect(bounds_, other.bounds_, reach) || !geometry_ || !other.geometry_ || !geometry_->isConvex())
        return {};

    const btTransform place = ToBullet(centre_, rotation_), otherPlace = ToBullet(other.centre_, other.rotation_);
    btVector3 low, high;
    // Boxes this shape in the other's space, where the triangles and the box's half size are
    // given.
    geometry_->getAabb(otherPlace.inverseTimes(place), low, high);
    const Bounds region{FromBullet(low) - reach, FromBullet(high) + reach};

    GapFinder finder(static_cast<const btConvexShape&>(*geometry_), place, otherPlace, within);
    if (other.form_.Kind == ShapeKind::Mesh) {
        static_cast<const btConcaveShape&>(*other.geometry_)
            .processAllTriangles(&finder, ToBullet(region.Min), ToBullet(region.Max));
    } else if (other.form_.Kind == ShapeKind::Box) {
        const Bounds part = NearPart(other.form_.HalfSize, region);
        btBoxShape box(ToBullet(part.Size() / 2.f));
        box.setMargin(0);
        // The cut piece is centred on itself, so its origin moves to where that part lies in the
        // whole box.
        finder.input.m_transformB.setOrigin(otherPlace * ToBullet(part.Centre()));
        finder.Measure(box);
    } else {
        finder.Measure(static_cast<const btConvexShape&>(*other.geometry_));
    }
    return finder.gaps;
}

bool Shape::Overlaps(const Shape& other) const {
    // A mesh cannot be the one that measures, and a box is better measured against, as it is then
    // cut down to the near part. Two meshes never overlap here.
    const bool swap =
        form_.Kind == ShapeKind::Mesh || (form_.Kind == ShapeKind::Box && other.form_.Kind != ShapeKind::Mesh);
    return !(swap ? other.GapsTo(*this, 0) : GapsTo(other, 0)).empty();
}

}  // namespace hoplark
