#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Random.h"
#include "lobby/collectibles/CollectibleType.h"

namespace hoplark {

/// Lays one kind of the lobby's pick-ups on spots picked at random: the pieces of litter that the can still needs, or
/// the letters of the word that are still to find. The missions say how many, once the spawner has handed itself over.
class CollectibleSpawner : public DebugBehaviour {
public:
    bool AutoSpawn = false;
    Ref<Node> ObjectCollection;    ///< holds the pick-ups; the child "ObjectCollection" when unset
    Ref<Node> LocationCollection;  ///< its children are the spots; the child "LocationCollection" when unset

    static void Describe(Schema<CollectibleSpawner>& type);

    /// Takes the pick-ups in its tree out of sight and learns the spots.
    void Prepare();
    void SpawnAll();
    /// Up to `amount` pick-ups, each on a spot of its own: copies of `newLitter` when there is one, else its own.
    void Spawn(int amount, const Ref<Node>& newLitter);
    /// The letters among its pick-ups that are in `names`, each on a spot of its own.
    void Spawn(const std::set<std::string>& names);
    CollectibleType GetCollectibleType() const { return _type; }
    const std::vector<Ref<Node>>& Objects() const { return _objects; }

    void OnCreate() override;
    void OnStart() override;

private:
    /// Takes a spot at random off the free ones and puts the pick-up there.
    Ref<Node> TakeSpot(std::vector<Ref<Node>>& free);

    std::vector<Ref<Node>> _objects;
    std::vector<Ref<Node>> _locations;
    CollectibleType _type = CollectibleType::Litter;
    bool _prepared = false;
    /// The spots are picked with dice of its own, so that a seeded game plays as it would without the missions.
    RandomStream dice_;
};

}  // namespace hoplark
