#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/physics/Physics.h"

class btCollisionShape;

namespace hoplark {

enum class ShapeKind { Box, Round, Mesh, Hull };

/// A collider's measures in world units, along its node's axes. A round shape is all that lies within `Radius` of a
/// line along one axis, which for a sphere has no length.
struct ShapeForm {
    ShapeKind Kind = ShapeKind::Round;
    Vec3 Centre{0};
    Vec3 HalfSize{0};  ///< of the box, or of the line
    float Radius = 0;
    const Mesh* Model = nullptr;
    uint64_t ModelVersion = 0;
    Vec3 ModelScale{1};

    bool operator==(const ShapeForm&) const = default;
};

/// Where one shape comes closest to another.
struct Gap {
    Vec3 Point{0};       ///< on the other shape
    Vec3 Normal{0};      ///< out of the other shape
    float Distance = 0;  ///< negative where they overlap
};

using Triangle = std::array<Vec3, 3>;

/// The geometry of a collider where it stands in the world, and the questions that can be asked of it.
class Shape {
public:
    explicit Shape(Collider& source);
    /// A ball that belongs to no collider.
    Shape(Vec3 centre, float radius);

    /// Catches up with the collider and its node. Cheap when neither has changed.
    void Refresh();
    /// Moves the shape away from its node, to try out a place.
    void Shift(Vec3 offset);

    Collider* Source() const { return source_; }
    const ShapeForm& Form() const { return form_; }
    Vec3 Centre() const { return centre_; }
    Quat Rotation() const { return rotation_; }
    const Bounds& WorldBounds() const { return bounds_; }
    /// Along its own axes.
    Vec3 Size() const { return localBounds_.Size(); }
    /// Grows whenever the shape has moved or changed.
    uint32_t Version() const { return version_; }
    /// A new object whenever the form has changed. Null for a mesh without triangles, which touches nothing.
    const std::shared_ptr<btCollisionShape>& Geometry() const { return geometry_; }

    /// The direction must be of length 1.
    std::optional<RayHit> Cast(const Ray& ray, float length) const;
    /// The places where `other` is nearer than `within`: at most one, or one for each triangle of a mesh.
    std::vector<Gap> GapsTo(const Shape& other, float within) const;
    bool Overlaps(const Shape& other) const;
    /// The surface in the world, facing out; only roughly for a round shape.
    std::vector<Triangle> Triangles() const;

private:
    void Reform();
    void Place(Vec3 centre);
    std::vector<Triangle> ModelTriangles() const;

    Collider* source_ = nullptr;
    ShapeForm form_;
    Vec3 scale_{1};
    Vec3 centre_{0};
    Quat rotation_ = kNoRotation;
    Bounds localBounds_;
    Bounds bounds_;
    uint32_t poseVersion_ = 0;
    uint32_t version_ = 0;
    std::shared_ptr<btCollisionShape> geometry_;
    std::shared_ptr<btCollisionShape> triangles_;  ///< of a mesh or a hull, for rays
};

inline bool Intersect(const Bounds& a, const Bounds& b, float margin = 0) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.Min[axis] > b.Max[axis] + margin || b.Min[axis] > a.Max[axis] + margin) return false;
    }
    return true;
}

}  // namespace hoplark
