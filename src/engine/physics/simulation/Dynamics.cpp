/*
 * Mirrors the placed shapes and rigid bodies into a Bullet world, moves it on by a frame and turns
 * Bullet's contact points back into collisions keyed by shape ids. Step brings props, bodies and
 * joints into line with the scene, in that order because a joint needs both its bodies, then wakes
 * sleepers and runs the substeps between BeginStep and EndStep. `changed_` gathers any difference
 * on the way, so a world at rest is not simulated at all. Global Bullet callbacks find our shapes
 * through the user pointer that UpdateProps sets on their geometry.
 */
#include "engine/physics/simulation/Dynamics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/RagdollJoint.h"
#include "engine/physics/simulation/BulletMath.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

constexpr int kMostSubsteps = 8;
constexpr int kJointSubsteps = 3;
constexpr float kSubstepsPerThickness = 3;
constexpr float kSlowestBounce = 1;  ///< units per second; anything slower settles
// A pair already reported as touching stays so up to this gap, while a new pair must close to 0.
// Without the difference, a contact that wavers around 0 would begin and end over and over.
constexpr float kPartedAt = 0.02f;
constexpr float kWidestTwist = 80;

const PlacedShape* ShapeOf(const btCollisionShape* geometry) {
    return static_cast<const PlacedShape*>(geometry->getUserPointer());
}

/// A triangle stands for the mesh that it is from.
const PlacedShape& ShapeOf(const btCollisionObjectWrapper* part) {
    while (!ShapeOf(part->getCollisionShape())) part = part->m_parent;
    return *ShapeOf(part->getCollisionShape());
}

/// Asked first of a whole body, which has no shape of ours, and then of each of its parts.
bool MayCollide(const btCollisionShape* a, const btCollisionShape* b) {
    return !ShapeOf(a) || !ShapeOf(b) || ShapeOf(a)->Meets(*ShapeOf(b));
}

// Runs as Bullet adds a contact point. The manifold names only whole bodies, so the ids of the
// touching parts are stored in the point's index fields, where Substep reads them back.
bool PrepareContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                    const btCollisionObjectWrapper* b, int, int) {
    const PlacedShape &first = ShapeOf(a), &second = ShapeOf(b);
    // Friction is averaged but the bouncier side wins: frictions 0.2 and 0.6 give 0.4,
    // bouncinesses 0 and 0.5 give 0.5.
    point.m_combinedFriction = (first.Source()->Friction + second.Source()->Friction) / 2;
    point.m_combinedRestitution = std::max(first.Source()->Bounciness, second.Source()->Bounciness);
    point.m_index0 = first.Id;
    point.m_index1 = second.Id;
    return true;
}

// A binary search, so the shapes must ascend by id. They do, because PhysicsSystem appends them
// with growing ids and erases without reordering.
const PlacedShape* WithId(const PlacedShapes& shapes, int id) {
    const auto found = std::ranges::lower_bound(shapes, id, {}, &PlacedShape::Id);
    return found != shapes.end() && (*found)->Id == id ? found->get() : nullptr;
}

bool IsSolid(const PlacedShape& shape) {
    return !shape.IsTrigger && shape.Geometry();
}

}  // namespace

struct Dynamics::Bullet {
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        /// We set the velocities of kinematic objects ourselves, once for all substeps.
        void saveKinematicState(btScalar) override {}
    };

    // The world keeps pointers to the four members above it, so it is declared last and destroyed
    // first.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
};

struct Dynamics::Joint {
    // The constraint holds references to both Bullet bodies, so a joint must be destroyed before
    // either of them.
    Joint(btDiscreteDynamicsWorld& world, RagdollJoint& joint, const SimulatedBody& own, const SimulatedBody& other)
        : world(world),
          source(joint),
          connected(joint.Connected),
          constraint(own.Object(), other.Object(), own.Frame(joint.Anchor, kNoRotation),
                     other.Frame(joint.RestSocket()->Position, joint.RestSocket()->Rotation)) {
        // The second argument turns off collisions between the two linked bodies.
        world.addConstraint(&constraint, true);
    }
    ~Joint() { world.removeConstraint(&constraint); }

    // Called in every step, so changed limits take effect on a joint that already exists. A High
    // of (200, 120, 45) degrees is cut to (180, 80, 45) before it is turned into radians.
    void ApplyLimits() {
        // The middle one of three Euler angles becomes ambiguous at 90 degrees, so the limit about
        // y stays short of that.
        const Vec3 widest(180, kWidestTwist, 180);
        constraint.setAngularLowerLimit(ToBullet(glm::max(source->Low, -widest) * Radians(1)));
        constraint.setAngularUpperLimit(ToBullet(glm::min(source->High, widest) * Radians(1)));
    }

    btDiscreteDynamicsWorld& world;
    Ref<RagdollJoint> source;
    // Kept apart from the source's own field, so that UpdateJoints notices when the joint is hung
    // on another body.
    Ref<RigidBody> connected;
    btGeneric6DofSpring2Constraint constraint;
};

Dynamics::Dynamics() : bullet_(std::make_unique<Bullet>()) {
    gCompoundChildShapePairCallback = MayCollide;
    gContactAddedCallback = PrepareContact;
    // Bullet then recomputes the bounds of active objects only, which spares those that stand
    // still.
    bullet_->world.setForceUpdateAllAabbs(false);
    bullet_->world.getSolverInfo().m_restitutionVelocityThreshold = kSlowestBounce;
    // Shapes that have sunk into each other are moved apart without being given speed.
    bullet_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

// Members go in reverse order of declaration: joints before the bodies that they link, and
// `bullet_` last, as the others are registered in its world.
Dynamics::~Dynamics() = default;

// Must be called while the shape still exists, for its bounds are noted here so that the next step
// wakes bodies that slept against it.
void Dynamics::Remove(const PlacedShape& shape) {
    props_.erase(shape.Id);
    disturbed_.push_back(shape.WorldBounds());
}

std::optional<Collisions> Dynamics::Step(const PlacedShapes& shapes, const std::vector<RigidBody*>& bodies,
                                         const Contacts& contacts) {
    UpdateProps(shapes);
    UpdateBodies(shapes, bodies);
    UpdateJoints();
    WakeDisturbed(bodies);
    // The lookup with at() relies on UpdateBodies having made an entry for each listed body.
    for (const RigidBody* body : bodies) bodies_.at(body).BeginStep();

    std::optional<Collisions> collisions;
    const bool anyAwake = std::ranges::any_of(bodies_, [](const auto& body) { return body.second.IsAwake(); });
    // The exchange stands first so that it runs even when a body is awake; behind the `||` it
    // would be skipped and the flag would linger into a later step.
    if (std::exchange(changed_, false) || anyAwake) {
        collisions.emplace();
        const int substeps = CountSubsteps();
        for (int substep = 0; substep < substeps; ++substep) {
            Substep(kFrameSeconds / static_cast<float>(substeps), shapes, contacts, *collisions);
        }
    }
    for (const RigidBody* body : bodies) bodies_.at(body).EndStep();
    return collisions;
}

// Walks shapes and props side by side, both ascending by id, with `prop` at the first one not yet
// passed. Props of removed shapes have already been erased by Remove; a leftover one would halt
// the walk at its id.
void Dynamics::UpdateProps(const PlacedShapes& shapes) {
    auto prop = props_.begin();
    for (const auto& shape : shapes) {
        const bool wanted = IsSolid(*shape) && !shape->IsFree;
        // Set anew in each step, since a changed form brings a new geometry object without the
        // pointer.
        if (shape->Geometry()) shape->Geometry()->setUserPointer(shape.get());
        if (prop != props_.end() && prop->first == shape->Id) {
            // Noted before Follow moves the prop, because it is the place being left that may have
            // held a body up.
            if (shape->Changed) disturbed_.push_back(prop->second.Reach());
            if (wanted && prop->second.Fits(*shape)) {
                changed_ |= (prop++)->second.Follow(*shape);
                continue;
            }
            prop = props_.erase(prop);
            changed_ = true;
        }
        if (!wanted) continue;
        // The new prop goes in just before `prop`, which still points to the next higher id
        // afterwards.
        props_.try_emplace(prop, shape->Id, bullet_->world, *shape);
        changed_ = true;
    }
}

void Dynamics::UpdateBodies(const PlacedShapes& shapes, const std::vector<RigidBody*>& bodies) {
    std::map<const RigidBody*, std::vector<const PlacedShape*>> parts;
    // Gives bodies without any parts an entry too, so that a missing entry below means that the
    // body is gone.
    for (const RigidBody* body : bodies) parts[body];
    for (const auto& shape : shapes) {
        // Bullet cannot move concave triangle meshes as dynamic bodies. Such a shape on a free
        // body becomes neither a part nor a prop.
        if (shape->IsFree && IsSolid(*shape) && shape->Geometry()->isConvex()) {
            parts[shape->Body.Get()].push_back(shape.get());
        }
    }
    // Goes through `order_` because DropBody erases from `bodies_`, which would break a loop over
    // that map. A pointer here may outlive its body, so it serves only as a key.
    for (const RigidBody* body : order_) {
        if (!parts.contains(body) || !bodies_.at(body).Fits(parts[body])) DropBody(body);
    }
    for (RigidBody* body : bodies) changed_ |= bodies_.try_emplace(body, bullet_->world, *body, parts[body]).second;
    order_.assign(bodies.begin(), bodies.end());
}

void Dynamics::DropBody(const RigidBody* body) {
    const btRigidBody* object = &bodies_.at(body).Object();
    std::erase_if(joints_, [&](const auto& joint) {
        return &joint->constraint.getRigidBodyA() == object || &joint->constraint.getRigidBodyB() == object;
    });
    bodies_.erase(body);
    changed_ = true;
}

// Stale joints go first, so that one whose connected body has changed is built anew in the same
// call.
void Dynamics::UpdateJoints() {
    std::erase_if(joints_, [](const auto& joint) {
        return !joint->source || !joint->source->IsLive() || joint->source->Connected != joint->connected;
    });
    for (RagdollJoint* joint : World::Current().Live<RagdollJoint>()) {
        if (std::ranges::any_of(joints_, [&](const auto& known) { return known->source.Is(joint); })) continue;
        if (!joint->RestSocket()) continue;
        const RigidBody *own = joint->Owner().Get<RigidBody>().Get(), *other = joint->Connected.Get();
        if (own == other || !bodies_.contains(own) || !bodies_.contains(other)) continue;
        // With neither body free there is nothing for the joint to move. The test is repeated in
        // each step, so the joint is made once either comes free.
        if (!own->IsFree() && !other->IsFree()) continue;
        joints_.push_back(std::make_unique<Joint>(bullet_->world, *joint, bodies_.at(own), bodies_.at(other)));
    }
    for (const auto& joint : joints_) joint->ApplyLimits();
}

void Dynamics::WakeDisturbed(const std::vector<RigidBody*>& bodies) {
    for (RigidBody* body : bodies) {
        const SimulatedBody& simulated = bodies_.at(body);
        if (!body->IsSleeping() || !simulated.IsResting()) continue;
        const btBroadphaseProxy& proxy = *simulated.Object().getBroadphaseHandle();
        const Bounds reach{FromBullet(proxy.m_aabbMin), FromBullet(proxy.m_aabbMax)};
        if (std::ranges::any_of(disturbed_, [&](const Bounds& place) { return Intersect(place, reach); }))
            body->WakeUp();
    }
    // Each vacated place is tried in one step only.
    disturbed_.clear();
}

/// Enough that nothing fast passes through a thin wall and that joints hold.
int Dynamics::CountSubsteps() const {
    // A Haste of 1.5 needs 4.5 and gives 5 substeps; a Haste of 10 needs 30 and is held to 8. The
    // limit is applied before the cast, so even a huge value fits an int.
    float needed = joints_.empty() ? 1 : kJointSubsteps;
    for (const auto& [body, simulated] : bodies_) needed = std::max(needed, simulated.Haste() * kSubstepsPerThickness);
    return static_cast<int>(std::ceil(std::min<float>(needed, kMostSubsteps)));
}

void Dynamics::Substep(float seconds, const PlacedShapes& shapes, const Contacts& contacts, Collisions& collisions) {
    // Velocities are taken before the solver runs, because afterwards the impact has already been
    // absorbed and the collision would seem too gentle.
    std::map<const btCollisionObject*, Vec3> velocities;
    for (const auto& [body, simulated] : bodies_) {
        velocities[&simulated.Object()] = FromBullet(simulated.Object().getLinearVelocity());
    }
    const auto velocityBefore = [&](const btCollisionObject* object) {
        const auto known = velocities.find(object);
        return known != velocities.end() ? known->second : FromBullet(btRigidBody::upcast(object)->getLinearVelocity());
    };
    // With 0 as the most substeps, Bullet advances by exactly the given time instead of dividing
    // it into fixed steps of its own.
    bullet_->world.stepSimulation(seconds, 0);

    Collisions found;
    for (int i = 0; i < bullet_->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *bullet_->dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const ShapePair pair = std::minmax(point.m_index0, point.m_index1);
            const float touchesAt = contacts.WereColliding(pair) ? kPartedAt : 0;
            const PlacedShape *own = WithId(shapes, pair.first), *other = WithId(shapes, pair.second);
            // A gap of 0.01 counts for a pair that was touching but not for a new one, unless the
            // solver pushed at this point, which counts at any gap.
            if (!own || !other || (point.getDistance() > touchesAt && point.getAppliedImpulse() == 0)) continue;

            // Bullet's normal points from the second body to the first. With ids 7 and 3 the pair
            // is (3, 7) and side is -1, which flips normal and velocity to how shape 3 sees them.
            const float side = point.m_index0 == pair.first ? 1 : -1;
            const Vec3 relative = side * (velocityBefore(manifold.getBody1()) - velocityBefore(manifold.getBody0()));
            Collision& collision =
                found.try_emplace(pair, Collision{own->Source(), other->Source(), relative}).first->second;
            collision.Points.push_back(
                {FromBullet(point.m_positionWorldOnB), side * FromBullet(point.m_normalWorldOnB)});
        }
    }
    // Merging leaves pairs that are already listed as they are, so a collision keeps the points
    // and the velocity of the first substep in which it occurred.
    collisions.merge(found);
}

}  // namespace hoplark
