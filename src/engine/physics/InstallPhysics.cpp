/*
 * Makes the physics components known to the type registry and installs the system that simulates
 * them; `Collider` itself is abstract and so is not registered.
 */
#include "engine/Engine.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/simulation/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void InstallPhysics(World& world, TypeRegistry& types) {
    types.Add<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider>();
    types.Add<RigidBody, RagdollJoint, CapsuleMover>();
    world.Install<PhysicsSystem>();
}

}  // namespace hoplark
