#pragma once

#include "engine/content/Content.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Mesh;
class RigidBody;
struct ShapeForm;

/// A shape that rays hit, bodies bounce off and triggers notice. It follows its node, scale included, and belongs to
/// the nearest `RigidBody` on or above that node. Its fields may be changed at any time.
class Collider : public Component {
public:
    bool IsTrigger = false;  ///< lets everything through, and reports what is inside
    float Friction = 0.6f;   ///< two shapes that touch use the mean of theirs
    float Bounciness = 0;    ///< share of the speed that a bounce keeps, 0 to 1; the higher of two counts

    static void Describe(Schema<Collider>& type);

    Ref<RigidBody> Body() const;
    /// Also while it is switched off.
    Bounds WorldBounds();

    /// For the simulation: the shape on a node of this world scale.
    virtual ShapeForm Form(Vec3 scale) const = 0;

    bool WakesFirst() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vec3 Size{1};
    Vec3 Centre{0};

    static void Describe(Schema<BoxCollider>& type);
    ShapeForm Form(Vec3 scale) const override;
};

/// Stays round on an unevenly scaled node: the largest scale counts.
class SphereCollider : public Collider {
public:
    float Radius = 0.5f;
    Vec3 Centre{0};

    static void Describe(Schema<SphereCollider>& type);
    ShapeForm Form(Vec3 scale) const override;
};

class CapsuleCollider : public Collider {
public:
    enum class Direction { X, Y, Z };

    float Radius = 0.5f;
    float Height = 2;  ///< from tip to tip
    Vec3 Centre{0};
    Direction Axis = Direction::Y;

    static void Describe(Schema<CapsuleCollider>& type);
    ShapeForm Form(Vec3 scale) const override;
};

/// A model's own triangles, for scenery that no box fits. Rays hit only their outer side.
class MeshCollider : public Collider {
public:
    Asset<Mesh> Model;
    bool Convex = false;  ///< touches things with the hull round the model, as a trigger or a part of a body must

    static void Describe(Schema<MeshCollider>& type);
    ShapeForm Form(Vec3 scale) const override;
    void CheckContent(const Value& fields) override;
};

}  // namespace hoplark
