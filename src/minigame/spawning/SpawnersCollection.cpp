/*
 * Keeps projectiles in two lists, those in flight and those waiting for reuse, and serves the
 * header's Spawn from them. Spawn first tries TakeRecycled, then CopyTemplate, and either result
 * goes through HandOut, which places it and lists it as active. Recyle moves it back to the
 * waiting list. The templates in Spawners are only copied from and never handed out, and a season
 * chosen in OnCreate can replace them.
 */
#include "minigame/spawning/SpawnersCollection.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SeasonSource.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

// Compares the dynamic type, so a class derived from the requested one does not match.
bool IsExactly(const SpawnerBase& spawner, const std::type_info& type) {
    return typeid(spawner) == type;
}

}  // namespace

void SpawnersSeason::Describe(Schema<SpawnersSeason>& type) {
    type.Field("name", &SpawnersSeason::name).Field("spawners", &SpawnersSeason::spawners);
}

void SpawnersCollection::Describe(Schema<SpawnersCollection>& type) {
    type.Base<DebugBehaviour>()
        .Field("Spawners", &SpawnersCollection::Spawners)
        .Field("seasonalLobby", &SpawnersCollection::seasonalLobby)
        .Field("spawnersSeasons", &SpawnersCollection::spawnersSeasons);
}

void SpawnersCollection::OnCreate() {
    if (!seasonalLobby) return;
    if (const auto* source = seasonalLobby->As<SeasonSource>()) ChooseSeason(source->CurrentSeasonName());
}

// Without a matching name, Spawners keeps the templates it already had.
void SpawnersCollection::ChooseSeason(const std::string& season) {
    for (const SpawnersSeason& set : spawnersSeasons) {
        if (set.name == season) Spawners = set.spawners;
    }
}

Ref<SpawnerBase> SpawnersCollection::TakeRecycled(const std::type_info& type, DodgeBall kind) {
    const auto found = std::ranges::find_if(_recycledSpawners, [&](const Ref<SpawnerBase>& spawner) {
        return spawner && IsExactly(*spawner, type) && spawner->Kind == kind;
    });
    if (found == _recycledSpawners.end()) return nullptr;
    // The reference is copied out first, because erasing invalidates the iterator.
    Ref<SpawnerBase> spawner = *found;
    _recycledSpawners.erase(found);
    return spawner;
}

Ref<SpawnerBase> SpawnersCollection::CopyTemplate(const std::type_info& type, const TypeInfo& (*info)(),
                                                  DodgeBall kind) {
    Ref<SpawnerBase> chosen;
    for (const Ref<SpawnerBase>& candidate : Spawners) {
        if (!candidate || !IsExactly(*candidate, type)) continue;
        if (candidate->Kind == kind) {
            chosen = candidate;
            break;
        }
        // The first template of the class stands in until an exact kind turns up. With templates
        // Normal and Medium, a request for Medium takes the second and a request for Hard takes
        // the first.
        if (!chosen) chosen = candidate;
    }
    if (!chosen) {
        DebugLogWarning("Cannot spawn particle of type " + info().Name());
        return nullptr;
    }
    if (!chosen->CanSpawn()) return nullptr;
    const Ref<Node> copy = chosen->Owner().Copy();
    // The copy's own component of the template's class, in the same place among the node's components.
    const auto& templates = chosen->Owner().GetAll<SpawnerBase>();
    const auto& copies = copy->GetAll<SpawnerBase>();
    // A node may carry several spawner components, so the chosen one is found by identity and its
    // position carried over to the copy. If it is the second on the template's node, the index is
    // 1 and copies.at(1) is returned.
    const auto index = std::ranges::find_if(templates, [&](const Ref<SpawnerBase>& s) { return s.Is(chosen.Get()); }) -
                       templates.begin();
    return copies.at(static_cast<size_t>(index));
}

void SpawnersCollection::HandOut(SpawnerBase& spawner, Vec3 position, Vec3 target) {
    spawner.Target = target;
    spawner.SetPool(Ref<SpawnersCollection>(this));
    Node& node = spawner.Owner();
    // The node stays inactive while it is moved and reset, so it becomes active only at its new
    // place and with Target and pool already set. SetPosition comes after SetParent because the
    // new parent would otherwise shift the position.
    node.SetActive(false);
    node.SetParent(Ref<Node>(&Owner()), Keep::LocalPose);
    node.SetPosition(position);
    spawner.Reset();
    node.SetActive(true);
    _activeSpawners.push_back(Ref<SpawnerBase>(&spawner));
}

void SpawnersCollection::Recyle(SpawnerBase& spawner) {
    Node& node = spawner.Owner();
    node.SetParent(nullptr);
    node.SetActive(false);
    // Empty references are swept out in the same pass, so ActiveCount stops counting them here.
    std::erase_if(_activeSpawners, [&](const Ref<SpawnerBase>& s) { return !s || s.Is(&spawner); });
    // A projectile returned twice must be listed once, or two later calls to Spawn could hand out
    // the same one.
    const bool known =
        std::ranges::any_of(_recycledSpawners, [&](const Ref<SpawnerBase>& s) { return s.Is(&spawner); });
    if (!known) _recycledSpawners.push_back(Ref<SpawnerBase>(&spawner));
}

int SpawnersCollection::GetActiveCount(DodgeBall kind) const {
    return static_cast<int>(
        std::ranges::count_if(_activeSpawners, [&](const Ref<SpawnerBase>& s) { return s && s->Kind == kind; }));
}

std::vector<Ref<SpawnerBase>> SpawnersCollection::GetActiveSpawners(DodgeBall kind) const {
    std::vector<Ref<SpawnerBase>> found;
    for (const Ref<SpawnerBase>& s : _activeSpawners)
        if (s && s->Kind == kind) found.push_back(s);
    return found;
}

void SpawnersCollection::OnDestroy() {
    // The projectiles in flight hang under the pool and go with it; the recycled ones lie loose in the scene, and
    // stop being projectiles with it.
    for (auto* list : {&_activeSpawners, &_recycledSpawners}) {
        for (const Ref<SpawnerBase>& s : *list) {
            if (!s) continue;
            // With the link cut, a late call to Recycle no longer reaches this pool.
            s->SetPool(nullptr);
            s->Destroy();
        }
        list->clear();
    }
}

}  // namespace hoplark
