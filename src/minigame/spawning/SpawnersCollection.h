#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"
#include "minigame/spawning/SpawnerBase.h"

namespace hoplark {

/// A set of projectile templates for one season.
struct SpawnersSeason {
    std::string name;  ///< as the season source calls the season
    std::vector<Ref<SpawnerBase>> spawners;

    static void Describe(Schema<SpawnersSeason>& type);
};

/// The pool of a game's projectiles: it copies them from its templates as they are needed and hands finished ones out
/// again, so that a wave of dodge balls makes no new nodes once it is going.
class SpawnersCollection : public DebugBehaviour {
public:
    std::vector<Ref<SpawnerBase>> Spawners;  ///< the templates, each of a class and a kind
    /// Raised with the pool and the projectile when a pooled projectile is harvested.
    Signal<SpawnersCollection&, SpawnerBase&> OnSpawnerHarvested;
    Ref<Component> seasonalLobby;  ///< a `SeasonSource`, if the templates change with the season
    std::vector<SpawnersSeason> spawnersSeasons;

    static void Describe(Schema<SpawnersCollection>& type);

    /// A projectile of exactly the class `T` and of `kind`, placed at `position`, aimed at `target`, active. A finished
    /// one of that class and kind is used again; otherwise a copy of the template of that class and kind, or of the
    /// first template of the class. Null without such a template, or while the template may not spawn.
    template <class T>
    Ref<T> Spawn(Vec3 position, Vec3 target, DodgeBall kind) {
        Ref<SpawnerBase> spawner = TakeRecycled(typeid(T), kind);
        if (!spawner) spawner = CopyTemplate(typeid(T), &TypeOf<T>, kind);
        if (!spawner) return nullptr;
        HandOut(*spawner, position, target);
        return Ref<T>(static_cast<T*>(spawner.Get()));
    }

    /// Takes a projectile back: off its parent, inactive, kept for reuse.
    void Recyle(SpawnerBase& spawner);
    void RaiseOnSpawnerHarvested(SpawnerBase& spawner) { OnSpawnerHarvested.Emit(*this, spawner); }

    const std::vector<Ref<SpawnerBase>>& ActiveSpawners() const { return _activeSpawners; }
    int ActiveCount() const { return static_cast<int>(_activeSpawners.size()); }
    int RecycleCount() const { return static_cast<int>(_recycledSpawners.size()); }
    int GetActiveCount(DodgeBall kind) const;
    std::vector<Ref<SpawnerBase>> GetActiveSpawners(DodgeBall kind) const;

    /// The templates of the season of this name, if a set has it: the last such set.
    void ChooseSeason(const std::string& season);

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<SpawnerBase> TakeRecycled(const std::type_info& type, DodgeBall kind);
    Ref<SpawnerBase> CopyTemplate(const std::type_info& type, const TypeInfo& (*info)(), DodgeBall kind);
    void HandOut(SpawnerBase& spawner, Vec3 position, Vec3 target);

    std::vector<Ref<SpawnerBase>> _recycledSpawners;
    std::vector<Ref<SpawnerBase>> _activeSpawners;
};

}  // namespace hoplark
