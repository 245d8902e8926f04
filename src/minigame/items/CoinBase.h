#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigame/court/CourtRecords.h"

namespace hoplark {

class CourtPlacer;
class MeshRenderer;
class ParticleEffect;
class SoundPoolManager;
class WorldText;

/// The kind of an item on the court; the games count their pickups by it.
enum class Coin {
    Bronze,
    Silver,
    Gold,
    Diamond,
    Sponsored,
    TimeExtend,
    TimeFreeze,
    ClearBoard,
    Magnet,
    Pen,
    Phone,
    Keys,
    Drone,
    Nb
};

/// Something that lies on a mini-game's court and is collected by jumping into it: a coin, an effect item or a
/// collectible object. It appears with a sound, bobs in rings that run in from the court's edge, and on its pickup
/// tells the game, bursts, and shows the points it earned rising and fading before its item goes.
///
/// It sits on a direct child of the placed item (`Parent`), which is destroyed once the pickup is over.
class CoinBase : public Component, public CourtPickup {
public:
    Ref<SoundPoolManager> _manager;
    Ref<CourtPlacer> _placer;
    Ref<Node> Parent;
    Coin Id = Coin::Bronze;
    int ScoreIncrease = 20;  ///< points before multipliers
    bool IsHandledByMiniGameClass = true;
    std::string SoundSpawn = "CoinPlaced";
    std::string SoundPickUp = "CoinBronze";
    Ref<ParticleEffect> IdleParticle;
    Ref<ParticleEffect> PickUpParticle;
    std::vector<Ref<MeshRenderer>> HidePickupRenderers;
    Ref<Node> ShadowBlob;
    Ref<WorldText> TextObject;
    float TextSpeed = 3;         ///< metres a second that the points rise
    float TextFadeSpeed = 1.5f;  ///< seconds that the points take to fade out
    bool isPickedUp = false;
    bool isAlive = false;
    bool Snapping = false;  ///< a magnet is pulling it
    bool Disabled = false;

    static void Describe(Schema<CoinBase>& type);

    Ref<SoundPoolManager> Manager();
    Ref<CourtPlacer> Placer();

    virtual Routine Pickup();
    /// Lays the shadow on the floor, starts the appearance and sets the bob phase.
    virtual void StartHook();
    virtual Routine Appear();

    void BobOffset();
    /// Collected by something other than the avatar: a blast or a magnet. Callers check `isPickedUp` first.
    void ForcePickup();
    void RemoveFromPlacer();
    /// One frame of the points text; false once it is done.
    bool DisplayScore();

    void DisableForPushUp() override;
    void RemoveFromField() override;

    void OnStart() override { StartHook(); }
    void OnTriggerEnter(Collider& other) override;

protected:
    /// The first steps of every pickup: marked, and reported to the game.
    void MarkAndReport();
    /// Hides the item and its shadow, and with `all` the further renderers too.
    void HideItem(bool all);
    void StopIdle();
    void PlayPickUpEffects();
    /// The points, times the game's multiplier, written on the text as the plain number that they add to the score,
    /// and shown.
    void ShowPoints(float multiplier);
    /// The multiplier that the game scores with now.
    float GameMultiplier() const;
    void DestroyParent();
    /// Calls `visit` with each other item on the court that is not yet collected, and the placed item that this one
    /// sits on. It walks a copy of the court's list, since an item that is collected takes its own record off it.
    void ForEachOtherItem(const std::function<void(const cCurrentItems& record, const Node& centre)>& visit);
};

/// Points as the text shows them: the shortest form of a single-precision number, so 20, 30 or 25.5.
std::string PointsText(float points);

}  // namespace hoplark
