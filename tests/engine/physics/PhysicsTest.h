/*
 * Shared ground for the physics tests: a component that logs contacts by kind and name, and a
 * fixture that registers it and loads scenes with a floor. Tests run some frames and then read the
 * log through Heard.
 */
#pragma once

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/types/Schema.h"
#include "support/WorldTest.h"

namespace hoplark {

/// Writes down the contacts that its node hears of.
class ContactDiary : public Component {
public:
    std::vector<std::string> Entries;
    int Stays = 0;
    std::vector<Collision> Bumps;
    std::function<void(Collider&)> Reaction;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        // The entry is written first, so it is there even if the reaction destroys a node.
        if (Reaction) Reaction(other);
    }
    void OnTriggerStay(Collider&) override { ++Stays; }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("bump", *collision.Other);
        // Bumps keeps the whole collision for tests that need its points or velocity. Heard does
        // not empty it.
        Bumps.push_back(collision);
    }
    void OnCollisionExit(const Collision& collision) override { Note("part", *collision.Other); }
    void OnMoverHit(const MoverHit& hit) override { Note("hit", *hit.Other); }

private:
    void Note(const std::string& what, Collider& other) { Entries.push_back(what + " " + other.Owner().Name()); }
};

class PhysicsTest : public WorldTest {
protected:
    // The scenes name ContactDiary in their text, so it must be registered before they are loaded.
    PhysicsTest() { Register<ContactDiary>(); }

    /// Adds a floor whose top is at height 0.
    void LoadOnFloor(const std::string& yaml) {
        Load(yaml + "\n- {name: Floor, at: [0, -0.5, 0], BoxCollider: {Size: [200, 1, 200]}}");
    }
    static std::vector<std::string> Heard(std::string_view name) {
        // Takes the entries and leaves the list empty, so that the next call reports just what is
        // new.
        return std::exchange(On<ContactDiary>(name).Entries, {});
    }
};

}  // namespace hoplark
