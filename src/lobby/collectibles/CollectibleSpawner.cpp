/*
 * Hides the pick-ups found below its node and lays them out again on randomly picked spots.
 * OnCreate resolves the two collections and runs Prepare, which fills the lists of objects and
 * spots. Both Spawn overloads then work on a fresh copy of the spot list, from which TakeSpot
 * removes each spot it hands out, so two pick-ups placed by one call do not share a spot. OnStart
 * hands the spawner to the manager, provided that Prepare has run.
 */
#include "lobby/collectibles/CollectibleSpawner.h"

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/collectibles/Collectible.h"
#include "lobby/collectibles/CollectibleManager.h"
#include "platform/Clock.h"

namespace hoplark {

void CollectibleSpawner::Describe(Schema<CollectibleSpawner>& type) {
    type.Base<DebugBehaviour>()
        .Field("AutoSpawn", &CollectibleSpawner::AutoSpawn)
        .Field("ObjectCollection", &CollectibleSpawner::ObjectCollection)
        .Field("LocationCollection", &CollectibleSpawner::LocationCollection);
}

void CollectibleSpawner::OnCreate() {
    // Seeded from the clock before SpawnAll can draw from it, so the layout differs from run to
    // run.
    dice_ = RandomStream(static_cast<uint64_t>(Clock::Current().UnixMs()));
    if (!ObjectCollection) ObjectCollection = Owner().FindNamed("ObjectCollection", Include::Inactive);
    if (!LocationCollection) LocationCollection = Owner().FindNamed("LocationCollection", Include::Inactive);
    if (!ObjectCollection) {
        DebugLogError("CollectibleSpawner: No Objects to spawn");
        return;
    }
    if (!LocationCollection) {
        DebugLogError("CollectibleSpawner: No Locations to spawn at");
        return;
    }
    Prepare();
    if (AutoSpawn) SpawnAll();
}

void CollectibleSpawner::OnStart() {
    if (!_prepared) return;
    if (const Ref<CollectibleManager> manager = CollectibleManager::Instance()) manager->SetCollectibleSpawner(*this);
}

void CollectibleSpawner::Prepare() {
    _objects.clear();
    for (const Ref<Collectible>& pickUp : Owner().FindAll<Collectible>()) {
        _objects.push_back(&pickUp->Owner());
        pickUp->Owner().SetActive(false);
    }
    // The first pick-up speaks for the whole set; with none found, the type stays Litter.
    if (!_objects.empty()) _type = _objects.front()->Get<Collectible>()->Type;
    _locations = LocationCollection->Children();
    _prepared = true;
}

void CollectibleSpawner::SpawnAll() {
    Spawn(static_cast<int>(_objects.size()), {});
}

// The list must hold at least one spot, which both callers check before the call. The spot is
// copied out before the erase, which shifts the later ones down.
Ref<Node> CollectibleSpawner::TakeSpot(std::vector<Ref<Node>>& free) {
    const int at = dice_.Range(0, static_cast<int>(free.size()));
    Ref<Node> spot = free[at];
    free.erase(free.begin() + at);
    return spot;
}

// Whichever runs out first ends the loop: an amount of 5 with 3 spots places 3. Copies are
// appended to _objects, so they show up in Objects() as well.
void CollectibleSpawner::Spawn(int amount, const Ref<Node>& newLitter) {
    std::vector<Ref<Node>> free = _locations;
    for (int a = 0; a < amount && !free.empty(); ++a) {
        const Ref<Node> spot = TakeSpot(free);
        if (newLitter) {
            Ref<Node> copy = newLitter->Copy(spot->Position(), spot->Rotation(), ObjectCollection);
            copy->SetActive(true);
            _objects.push_back(copy);
        } else if (a < static_cast<int>(_objects.size())) {
            _objects[a]->SetPosition(spot->Position());
            _objects[a]->SetRotation(spot->Rotation());
            _objects[a]->SetActive(true);
        }
    }
}

void CollectibleSpawner::Spawn(const std::set<std::string>& names) {
    std::vector<Ref<Node>> free = _locations;
    for (const Ref<Node>& pickUp : _objects) {
        if (free.empty()) break;
        // A name is not used up by a match, so two pick-ups with the same letter are both laid out
        // while spots last.
        if (!names.contains(pickUp->Get<Collectible>()->Letter())) continue;
        const Ref<Node> spot = TakeSpot(free);
        pickUp->SetPosition(spot->Position());
        pickUp->SetRotation(spot->Rotation());
        pickUp->SetActive(true);
    }
}

}  // namespace hoplark
