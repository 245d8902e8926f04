/*
 * Ties scene nodes to Bullet's rigid bodies. A prop follows its node as a kinematic object, while
 * a body joins its parts into one compound around their common centre of mass. BeginStep turns the
 * component's motion, forces and settings into Bullet's velocities; after the world has stepped,
 * EndStep writes the pose and motion back. The stored pose version tells moves made elsewhere from
 * those EndStep made itself. Objects enter the world on construction and leave it on destruction,
 * so the world must outlive them.
 */
#include "engine/physics/simulation/SimulatedBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/simulation/BulletMath.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace hoplark {
namespace {

// Keeps a free body's mass above 0, which marks a kinematic one throughout.
constexpr float kLightest = 1e-3f;
constexpr float kRestSpeed = 0.08f;
constexpr float kRestSpin = 0.2f;  ///< radians per second
/// What its node moves further than this in one step was put there, and flings nothing.
constexpr float kLongestPush = 1;
constexpr float kSamePlace = 1e-3f;

float MassOf(const RigidBody& body) {
    return body.IsKinematic ? 0 : std::max(body.Mass, kLightest);
}

// Stands in for mass when parts are weighed against each other. The floor gives a flat shape some
// weight: 2 by 0 by 3 counts as 0.006.
float Bulk(const Shape& shape) {
    const Vec3 size = glm::max(shape.Size(), kSamePlace);
    return size.x * size.y * size.z;
}

std::unique_ptr<btRigidBody> MakeObject(btCollisionShape& shape, const btTransform& place, float mass, Vec3 inertia) {
    btRigidBody::btRigidBodyConstructionInfo build(mass, nullptr, &shape, ToBullet(inertia));
    build.m_startWorldTransform = place;
    build.m_linearSleepingThreshold = kRestSpeed;
    build.m_angularSleepingThreshold = kRestSpin;
    auto object = std::make_unique<btRigidBody>(build);
    const int kind = mass > 0 ? btRigidBody::CF_CUSTOM_MATERIAL_CALLBACK : btRigidBody::CF_KINEMATIC_OBJECT;
    // Added to the flags that the constructor has already set, which must survive.
    object->setCollisionFlags(object->getCollisionFlags() | kind);
    return object;
}

/// Takes a kinematic object to its new place with the velocity that gets it there, so that it carries and pushes.
void Carry(btDiscreteDynamicsWorld& world, btRigidBody& object, const btTransform& place) {
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    // The velocity is worked out from the old place, so this must come before the transform is
    // set. A longer jump leaves both velocities at 0.
    if (object.getWorldTransform().getOrigin().distance(place.getOrigin()) < kLongestPush) {
        btTransformUtil::calculateVelocity(object.getWorldTransform(), place, kFrameSeconds, velocity, spin);
    }
    object.setLinearVelocity(velocity);
    object.setAngularVelocity(spin);
    object.setWorldTransform(place);
    object.forceActivationState(ACTIVE_TAG);
    // Refreshes the broadphase bounds at once, so that `Reach` tells the new place without waiting
    // for a step.
    world.updateSingleAabb(&object);
}

void Halt(btRigidBody& object) {
    // A kinematic object left with a velocity would go on pushing what touches it although it
    // stands still.
    object.setLinearVelocity({0, 0, 0});
    object.setAngularVelocity({0, 0, 0});
    object.forceActivationState(ISLAND_SLEEPING);
}

}  // namespace

SimulatedProp::SimulatedProp(btDiscreteDynamicsWorld& world, const PlacedShape& shape)
    : world_(world),
      geometry_(shape.Geometry()),
      object_(MakeObject(*geometry_, ToBullet(shape.Centre(), shape.Rotation()), 0, Vec3(0))) {
    world_.addRigidBody(object_.get());
}

SimulatedProp::~SimulatedProp() {
    // The world holds a plain pointer, so the object must leave before it is freed.
    world_.removeRigidBody(object_.get());
}

bool SimulatedProp::Follow(const PlacedShape& shape) {
    if (shape.Changed) {
        Carry(world_, *object_, ToBullet(shape.Centre(), shape.Rotation()));
        return true;
    }
    // The first step without a change finds the object still active, halts it and returns true;
    // the steps after that return false.
    if (!object_->isActive()) return false;
    Halt(*object_);
    return true;
}

Bounds SimulatedProp::Reach() const {
    const btBroadphaseProxy& proxy = *object_->getBroadphaseHandle();
    return {FromBullet(proxy.m_aabbMin), FromBullet(proxy.m_aabbMax)};
}

SimulatedBody::SimulatedBody(btDiscreteDynamicsWorld& world, RigidBody& body, Parts parts)
    : world_(world), body_(body), mass_(MassOf(body)), compound_(std::make_unique<btCompoundShape>(false)) {
    float bulk = 0;
    for (const PlacedShape* shape : parts) {
        parts_.push_back(PartOf(*shape));
        // Sums positions weighted by bulk. A part of bulk 1 at x = 0 and one of bulk 3 at x = 4
        // give 12 / 4 = 3.
        centreOfMass_ += parts_.back().position * Bulk(*shape);
        bulk += Bulk(*shape);
        thickness_ = std::min({thickness_, shape->Size().x, shape->Size().y, shape->Size().z});
    }
    if (bulk > 0) centreOfMass_ /= bulk;
    // Needs the finished centre of mass, hence a second loop. Bullet turns a body about its
    // shape's origin, so the parts are shifted to put the centre there.
    for (const Part& part : parts_) {
        compound_->addChildShape(ToBullet(part.position - centreOfMass_, part.rotation), part.geometry.get());
    }
    object_ = MakeObject(*compound_, NodePlace(), mass_, Inertia(parts) * mass_);
    // Without this, adding the body to the world would give it the world's gravity in place of the
    // one BeginStep sets.
    object_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    poseVersion_ = body.Owner().PoseVersion();
    world_.addRigidBody(object_.get());
}

SimulatedBody::~SimulatedBody() {
    world_.removeRigidBody(object_.get());
}

SimulatedBody::Part SimulatedBody::PartOf(const PlacedShape& shape) const {
    const Node& node = body_->Owner();
    const Quat back = Inverse(node.Rotation());
    // Undoes the node's position and rotation but not its scale, so offsets stay in world units.
    return {shape.Geometry(), back * (shape.Centre() - node.Position()), back * shape.Rotation()};
}

// Gives the inertia for a mass of 1 as the average over the parts by bulk. `parts` must be in the
// same order as `parts_`.
Vec3 SimulatedBody::Inertia(Parts parts) const {
    Vec3 inertia(0);
    float bulk = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
        btVector3 own;
        parts_[i].geometry->calculateLocalInertia(1, own);
        const glm::mat3 axes = glm::mat3_cast(parts_[i].rotation);
        const Vec3 arm = parts_[i].position - centreOfMass_;
        // Squared rotation entries carry a part's own inertia over to the body's axes; the terms
        // off the diagonal are dropped.
        const Vec3 turned = glm::matrixCompMult(axes, axes) * FromBullet(own);
        // The arm adds what a part gains by sitting away from the centre: an arm of (0, 2, 0) adds
        // (4, 0, 4).
        inertia += (turned + Dot(arm, arm) - arm * arm) * Bulk(*parts[i]);
        bulk += Bulk(*parts[i]);
    }
    if (bulk == 0) return Vec3(1);
    // A thin limb that spins too readily about its length makes its joints shiver.
    constexpr float kLeastShare = 0.3f;
    // Lifts each axis to at least 0.3 of the largest, so (0.1, 2, 2) becomes (0.6, 2, 2) before
    // the division.
    return glm::max(inertia, kLeastShare * std::max({inertia.x, inertia.y, inertia.z})) / bulk;
}

bool SimulatedBody::Fits(Parts parts) const {
    // A change of mass, of kinematic state, or of the number or order of parts calls for a new
    // build.
    return body_ && mass_ == MassOf(*body_) &&
           std::ranges::equal(parts_, parts, [&](const Part& built, const PlacedShape* shape) {
               if (built.geometry != shape->Geometry() || shape->Refiltered) return false;
               const Part now = PartOf(*shape);
               return Distance(built.position, now.position) < kSamePlace &&
                      glm::length(built.rotation - now.rotation) < kSamePlace;
           });
}

btTransform SimulatedBody::NodePlace() const {
    const Node& node = body_->Owner();
    return ToBullet(node.Position() + node.Rotation() * centreOfMass_, node.Rotation());
}

btTransform SimulatedBody::Frame(Vec3 position, Quat rotation) const {
    // The position is in the node's own units and needs its scale, while the centre of mass is
    // already in world units.
    return ToBullet(position * body_->Owner().WorldScale() - centreOfMass_, rotation);
}

void SimulatedBody::BeginStep() {
    RigidBody& body = *body_;
    RigidBody::Motion& motion = body.motion_;
    const uint32_t pose = body.Owner().PoseVersion();
    const bool placed = std::exchange(poseVersion_, pose) != pose;
    if (mass_ == 0) {
        // The node alone drives a kinematic body, so any velocity or force given to it is
        // discarded.
        motion = {};
        placed ? Carry(world_, *object_, NodePlace()) : Halt(*object_);
        return;
    }
    // Unlike `Carry`, this gives no velocity. It must come before the torque is applied, since it
    // also turns the world inertia used there.
    if (placed) {
        object_->setCenterOfMassTransform(NodePlace());
        world_.updateSingleAabb(object_.get());
        // A body that was put somewhere and then put to sleep stays asleep.
        if (!wasAwake_) motion.asleep = false;
    }
    // A frozen axis holds 1 and so gets a factor of 0.
    const Vec3 slides = 1.f - body.FreezePosition, turns = 1.f - body.FreezeRotation;
    object_->setLinearFactor(ToBullet(slides));
    object_->setAngularFactor(ToBullet(turns));
    object_->setGravity(ToBullet(body.UseGravity ? Physics::kGravity : Vec3(0)));
    if (motion.asleep) return Halt(*object_);

    const Vec3 velocity = motion.velocity + motion.force / mass_ * kFrameSeconds;
    const Vec3 spin =
        motion.spin + FromBullet(object_->getInvInertiaTensorWorld() * ToBullet(motion.torque)) * kFrameSeconds;
    // Clamped so that strong drag stops the body rather than reversing it: a product of 1.5 keeps
    // 0.
    const auto kept = [](float drag) { return Clamp01(1 - drag * kFrameSeconds); };
    object_->setLinearVelocity(ToBullet(velocity * slides * kept(body.Drag)));
    object_->setAngularVelocity(ToBullet(ClampLength(spin * turns * kept(body.AngularDrag), Radians(body.MaxSpin))));
    if (!object_->isActive() || placed || motion.force != Vec3(0) || motion.torque != Vec3(0)) object_->activate();
}

void SimulatedBody::EndStep() {
    if (mass_ == 0) return;
    Node& node = body_->Owner();
    const bool awake = IsAwake();
    // The exchange stands first so that it always runs. A body that has just fallen asleep is
    // written once more, and a sleeping one is put back when its node was moved meanwhile, as by a
    // body above it.
    if (std::exchange(wasAwake_, awake) || awake || node.PoseVersion() != poseVersion_) {
        const Quat rotation = FromBullet(object_->getWorldTransform().getRotation());
        node.SetRotation(rotation);
        // Undoes the offset that `NodePlace` adds.
        node.SetPosition(FromBullet(object_->getWorldTransform().getOrigin()) - rotation * centreOfMass_);
        // Takes in its own writes, or the next BeginStep would treat them as a move from outside.
        poseVersion_ = node.PoseVersion();
    }
    // Force and torque are not named here, so they return to their defaults and act for one step
    // only.
    body_->motion_ = {.velocity = FromBullet(object_->getLinearVelocity()),
                      .spin = FromBullet(object_->getAngularVelocity()),
                      .asleep = !awake};
}

bool SimulatedBody::IsAwake() const {
    return object_->isActive();
}

float SimulatedBody::Haste() const {
    // Moving 0.3 in a step at a thickness of 0.1 gives 3. The floor avoids dividing by 0 for flat
    // shapes.
    return object_->getLinearVelocity().length() * kFrameSeconds / std::max(thickness_, kSamePlace);
}

}  // namespace hoplark
