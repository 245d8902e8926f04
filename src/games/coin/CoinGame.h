#pragma once

#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "games/coin/PickupSequence.h"
#include "minigame/court/LevelText.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class CoinMagnet;
class CourtPlacer;
class Label;

/// The coin game: the player hops across the court and collects coins and special items, board after board, from
/// the pattern of the chosen difficulty. Kinds collected in given combinations pay bonuses and timed multipliers; a
/// snowflake stops the clock, an hourglass adds time, a magnet pulls the items in, and a ground pound collects all
/// within a widening ring.
class CoinGame : public MiniGame {
public:
    std::vector<Coin> KindList;             ///< the pickup history, most recent first
    std::vector<Ref<CoinMagnet>> Snappers;  ///< magnets that follow the avatar while they pull
    Asset<LevelText> EasyGameXML;
    Asset<LevelText> MediumGameXML;
    Asset<LevelText> HardGameXML;
    int KindListHistory = 20;                      ///< most entries kept in the history
    std::vector<cPickupSequence> PickupSequences;  ///< tested in this order
    Ref<Animator> FireEffect;                      ///< bool "On" while a finished build-up burns
    Ref<Animator> MagnetEffect;                    ///< bool "On" while a magnet pulls
    float TimeExtended = 5;                        ///< seconds an hourglass adds, before the clock's time multiplier
    float TimeFreezeTime = 5;                      ///< seconds of freeze per snowflake
    Ref<Animator> FrostPanel;
    std::string FrostTriggerBool = "IsFrostActive";
    FlumboEventTriggerType StartFreeze = FlumboEventTriggerType::CoinTimeFrozenStart;
    FlumboEventTriggerType StopFreeze = FlumboEventTriggerType::CoinTimeFrozenEnd;
    float _intFreezeTime = 0;       ///< seconds of freeze left
    float GroundPoundRadius = 3;    ///< metres, at a full charge
    float GroundPoundSpeed = 0.5f;  ///< share of the gap to the full radius that the ring closes each second
    float CylinderScale = 1.8f;     ///< the ring's width per metre of radius
    Asset<Mesh> CylinderModel;      ///< the ring's shape, a unit cylinder standing on its centre
    Asset<Material> CylinderMaterial;
    bool CalculateHeight = false;  ///< whether a pound's reach is measured in 3D or over the ground only
    Ref<CourtPlacer> Placer;
    float _currentRadius = 0;
    float _initGroundPoundRadius = 0;  ///< the radius that the pound in progress reaches
    Ref<Label> BonusTimeText;          ///< the start time that the outfit adds; its parent shows it
    float StatTimeBoost = 5;           ///< seconds of start bonus per unit of the power curve
    Ref<Node> TrailObject;             ///< the speed trail, with a `TrailRenderer`
    Vec2 trailLenghtRange{0, 60};      ///< points of trail at speed stat 0 and 20
    Vec2 trailAlphaRange{20, 100};     ///< opacity of its start, 0 to 255, at speed stat 0 and 20

    static void Describe(Schema<CoinGame>& type);

    void SetItemStats() override;
    void PlayerHitObject(const Ref<Node>& hit) override;
    void GroundPoundPush(float power) override;
    void CalculatePickups();
    void ExecuteSequence(int index, bool buildUp, int buildUpStep = 0);

    void OnCreate() override;
    void OnFrame() override;

private:
    Routine WaitForElements();
    Routine GroundPound();
    void FreezeStep();
    void SnapperStep();
    void StartFrost();
    /// The start bonus, the avatar's speed and its trail, and the outfit pop-up, once the court and avatar are ready.
    void ApplyOutfit();
};

}  // namespace hoplark
