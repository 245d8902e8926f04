#pragma once

#include <map>

#include "engine/physics/Collision.h"
#include "engine/physics/simulation/PlacedShape.h"

namespace hoplark {

/// The ids of two shapes, the lower first.
using ShapePair = std::pair<int, int>;
/// Each as the shape with the lower id sees it.
using Collisions = std::map<ShapePair, Collision>;

/// Remembers which shapes touch, and tells their nodes when that begins, goes on and ends.
class Contacts {
public:
    /// Tests again only the pairs of which a shape has changed.
    void FindOverlaps(const PlacedShapes& shapes);
    void SetCollisions(Collisions collisions) { collisions_.now = std::move(collisions); }
    bool WereColliding(ShapePair pair) const { return collisions_.reported.contains(pair); }
    /// Ends a shape's contacts without a word.
    void Forget(int id);

    /// Calls the hooks, which may change or destroy anything.
    void Report();

private:
    enum class Phase { Enter, Stay, Exit };

    struct Ledger {
        Collisions now;
        Collisions reported;
    };

    void Report(Ledger& ledger);
    void Tell(const Ledger& ledger, Phase phase, const Collision& contact) const;

    Ledger overlaps_;
    Ledger collisions_;
    std::set<int> forgotten_;  ///< since the last report began
};

/// Calls a contact hook of every component on an active node, disabled ones too, for as long as `other` exists.
void TellComponents(const Ref<Node>& node, const Ref<Collider>& other, std::string_view hook,
                    const std::function<void(Component&)>& call);

}  // namespace hoplark
