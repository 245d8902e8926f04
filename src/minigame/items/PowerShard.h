#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigame/court/CourtRecords.h"

namespace hoplark {

class CourtPlacer;
class SoundPoolManager;

/// The kind of a power shard; the game that places shards gives each its effect.
enum class Shard { Shield, Multiplier, SlowBalls, ScoreBoost, Nb };

/// A power-up gem that the court drops at random for a short while. It bobs like a coin and is collected by touching
/// it, but it is not a coin: it shows no points, and when its time is up it goes silently.
class PowerShard : public Component, public CourtPickup {
public:
    Ref<SoundPoolManager> _manager;
    Ref<CourtPlacer> _placer;
    Ref<Node> Parent;
    Shard ShardType = Shard::Shield;
    bool IsHandledByMiniGameClass = true;
    std::string SoundSpawn = "CoinPlaced";
    std::string SoundPickUp = "CoinBronze";
    Ref<Node> IdleParticle;  ///< a template, copied onto the shard
    Ref<Node> idleParticleHolder;
    Ref<Node> PickUpParticle;  ///< a template, copied where it is collected
    Ref<Node> ShadowBlob;
    bool isPickedUp = false;
    bool Disabled = false;

    static void Describe(Schema<PowerShard>& type);

    Ref<SoundPoolManager> Manager();
    Ref<CourtPlacer> Placer();

    virtual Routine Pickup(bool byPlayer);
    virtual Routine Appear();
    void ForcePickup();
    void RemoveFromPlacer();
    void BobOffset();

    void DisableForPushUp() override;
    void RemoveFromField() override;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hoplark
