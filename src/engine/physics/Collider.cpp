/*
 * Enters colliders in the physics system while they are enabled, and turns their fields and the
 * node's scale into the `ShapeForm` that a shape is made from. Each `Form` works from the current
 * fields and stores nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/mesh/Mesh.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/simulation/PhysicsSystem.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Collider::Describe(Schema<Collider>& type) {
    type.Field("IsTrigger", &Collider::IsTrigger)
        .Field("Friction", &Collider::Friction)
        .Field("Bounciness", &Collider::Bounciness);
}

// Looked up at each call, so it follows changes in the node tree.
Ref<RigidBody> Collider::Body() const {
    return Owner().FindAbove<RigidBody>();
}

// Builds a passing shape from the collider, which need not be registered for that.
Bounds Collider::WorldBounds() {
    return Shape(*this).WorldBounds();
}

void Collider::OnEnable() {
    PhysicsSystem::Current().Add(*this);
}

void Collider::OnDisable() {
    PhysicsSystem::Current().Remove(*this);
}

void BoxCollider::Describe(Schema<BoxCollider>& type) {
    type.Base<Collider>().Field("Size", &BoxCollider::Size).Field("Centre", &BoxCollider::Centre);
}

ShapeForm BoxCollider::Form(Vec3 scale) const {
    // A negative scale mirrors the centre but must not make the size negative: a size of 2 at
    // scale -1.5 gives a half size of 1.5.
    return {.Kind = ShapeKind::Box, .Centre = Centre * scale, .HalfSize = glm::abs(Size * scale) / 2.f};
}

void SphereCollider::Describe(Schema<SphereCollider>& type) {
    type.Base<Collider>().Field("Radius", &SphereCollider::Radius).Field("Centre", &SphereCollider::Centre);
}

ShapeForm SphereCollider::Form(Vec3 scale) const {
    const Vec3 size = glm::abs(scale);
    return {.Kind = ShapeKind::Round, .Centre = Centre * scale, .Radius = Radius * std::max({size.x, size.y, size.z})};
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("Radius", &CapsuleCollider::Radius)
        .Field("Height", &CapsuleCollider::Height)
        .Field("Centre", &CapsuleCollider::Centre)
        .Field("Axis", &CapsuleCollider::Axis);
}

ShapeForm CapsuleCollider::Form(Vec3 scale) const {
    const Vec3 size = glm::abs(scale);
    const int axis = static_cast<int>(Axis) % 3;
    ShapeForm form{.Kind = ShapeKind::Round, .Centre = Centre * scale};
    // The larger of the two scales across the axis counts, which keeps the section round.
    form.Radius = Radius * std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    // Half of the straight part between the round ends: height 2 and radius 0.5 leave 0.5. A
    // capsule shorter than its own width becomes a sphere.
    form.HalfSize[axis] = std::max(0.f, Height * size[axis] / 2 - form.Radius);
    return form;
}

void MeshCollider::Describe(Schema<MeshCollider>& type) {
    type.Base<Collider>().Field("Model", &MeshCollider::Model).Field("Convex", &MeshCollider::Convex);
}

// The form holds a bare pointer to the model and does not keep it alive; without a model it is
// null, with version 0.
ShapeForm MeshCollider::Form(Vec3 scale) const {
    return {.Kind = Convex ? ShapeKind::Hull : ShapeKind::Mesh,
            .Model = Model.get(),
            .ModelVersion = Model ? Model->Version() : 0,
            .ModelScale = scale};
}

void MeshCollider::CheckContent(const Value& fields) {
    // `Body()` searches the nodes above, so the same fields can pass in one place and fail in
    // another.
    if (!Convex && (IsTrigger || Body())) fields.Fail("a mesh that is a trigger or part of a body must be Convex");
}

}  // namespace hoplark
