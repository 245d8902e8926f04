/*
 * Keeps track of which shapes overlap or collide and tells their components when that begins, goes
 * on and ends. Each of the two ledgers holds the pairs that touch now and those last reported;
 * `Report` compares them and tells both sides of each pair. `Forget` wipes a shape from both
 * ledgers and silences it in a report already under way.
 */
#include "engine/physics/simulation/Contacts.h"

#include "engine/scene/Node.h"

namespace hoplark {
namespace {

// The same contact as the other side sees it, so velocity and normals turn round.
Collision Mirrored(Collision collision) {
    std::swap(collision.Own, collision.Other);
    collision.RelativeVelocity *= -1;
    for (ContactPoint& point : collision.Points) point.Normal *= -1;
    return collision;
}

}  // namespace

void Contacts::FindOverlaps(const PlacedShapes& shapes) {
    std::vector<const PlacedShape*> triggers, changed;
    std::set<int> changedIds;
    for (const auto& shape : shapes) {
        if (shape->IsTrigger) triggers.push_back(shape.get());
        if (!shape->Changed) continue;
        changed.push_back(shape.get());
        changedIds.insert(shape->Id);
    }
    // Pairs with a changed shape are dropped and tested again below; the others still hold from
    // earlier calls.
    std::erase_if(overlaps_.now, [&](const auto& overlap) {
        return changedIds.contains(overlap.first.first) || changedIds.contains(overlap.first.second);
    });

    const auto test = [&](const PlacedShape& shape, const PlacedShape& other) {
        if (!Intersect(shape.WorldBounds(), other.WorldBounds())) return;
        // If both have changed, the pair comes up from each side and is tested from the lower id:
        // 3 and 5 meet only when 3 is `shape`. Equality also keeps a shape from meeting itself.
        const bool testedFromOtherSide = other.Changed && other.Id <= shape.Id;
        if (testedFromOtherSide || (shape.IsScenery && other.IsScenery)) return;
        if (!shape.Meets(other) || !shape.Overlaps(other)) return;
        // The lower id goes first, so that a pair has a single key whichever side found it.
        const auto& [low, high] = shape.Id < other.Id ? std::tie(shape, other) : std::tie(other, shape);
        overlaps_.now[{low.Id, high.Id}] = {low.Source(), high.Source()};
    };
    for (const PlacedShape* shape : changed) {
        if (shape->IsTrigger) {
            for (const auto& other : shapes) test(*shape, *other);
        } else {
            // Overlaps concern triggers, so a solid shape need not be tested against other solid
            // ones.
            for (const PlacedShape* trigger : triggers) test(*shape, *trigger);
        }
    }
}

void Contacts::Forget(int id) {
    forgotten_.insert(id);
    const auto involved = [&](const auto& contact) { return contact.first.first == id || contact.first.second == id; };
    for (Ledger* ledger : {&overlaps_, &collisions_}) {
        std::erase_if(ledger->now, involved);
        // With the reported pair gone too, a forgotten shape brings no exit.
        std::erase_if(ledger->reported, involved);
    }
}

void Contacts::Report() {
    // Ids forgotten before now are already out of the ledgers; from here on the set catches those
    // that listeners remove during the report.
    forgotten_.clear();
    Report(overlaps_);
    Report(collisions_);
}

void Contacts::Report(Ledger& ledger) {
    // Both sides are copies, because a listener may cause a call to `Forget`, which erases from
    // the ledger while the loops below run.
    const Collisions before = std::exchange(ledger.reported, ledger.now);
    const Collisions now = ledger.now;
    const auto tellBoth = [&](ShapePair pair, Phase phase, const Collision& contact) {
        if (forgotten_.contains(pair.first) || forgotten_.contains(pair.second)) return;
        Tell(ledger, phase, contact);
        Tell(ledger, phase, Mirrored(contact));
    };
    // Exits come first, so that stepping from one zone into the next ends in the next.
    for (const auto& [pair, contact] : before) {
        // An exit names the two colliders and carries neither points nor velocity.
        if (!now.contains(pair)) tellBoth(pair, Phase::Exit, {contact.Own, contact.Other});
    }
    for (const auto& [pair, contact] : now) tellBoth(pair, before.contains(pair) ? Phase::Stay : Phase::Enter, contact);
}

void Contacts::Tell(const Ledger& ledger, Phase phase, const Collision& contact) const {
    struct Hooks {
        std::string_view triggerName, collisionName;
        void (Component::*trigger)(Collider&);
        void (Component::*collision)(const Collision&);
    };
    // Indexed by `Phase`, so the rows have to keep the order of its values.
    static constexpr Hooks kHooks[] = {
        {"OnTriggerEnter", "OnCollisionEnter", &Component::OnTriggerEnter, &Component::OnCollisionEnter},
        {"OnTriggerStay", "OnCollisionStay", &Component::OnTriggerStay, &Component::OnCollisionStay},
        {"OnTriggerExit", "OnCollisionExit", &Component::OnTriggerExit, &Component::OnCollisionExit},
    };
    if (!contact.Own) return;
    const Hooks& hooks = kHooks[static_cast<int>(phase)];
    const bool isOverlap = &ledger == &overlaps_;
    const auto tell = [&](const Ref<Node>& node) {
        TellComponents(node, contact.Other, isOverlap ? hooks.triggerName : hooks.collisionName, [&](Component& to) {
            isOverlap ? (to.*hooks.trigger)(*contact.Other) : (to.*hooks.collision)(contact);
        });
    };
    // Node and body are fetched before any hook runs, since a hook may destroy the collider.
    const Ref<Node> node = contact.Own->Owner();
    const Ref<RigidBody> body = contact.Own->Body();
    tell(node);
    // A body hears of contacts on colliders below it, but not twice if they share its node.
    if (body && !node.Is(&body->Owner())) tell(body->Owner());
}

void TellComponents(const Ref<Node>& node, const Ref<Collider>& other, std::string_view hook,
                    const std::function<void(Component&)>& call) {
    if (!node) return;
    for (const Ref<Component>& listener : node->GetAll()) {
        // Checked before each listener, because the one before may have destroyed either side or
        // switched the node off.
        if (!other || !node || !node->IsActive()) return;
        if (Component* component = listener.Get()) component->Guard(hook, [&] { call(*component); });
    }
}

}  // namespace hoplark
