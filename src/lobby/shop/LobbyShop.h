#pragma once

#include <vector>

#include "avatar/looks/CustomizationSet.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class UILogic;

/// The mannequin at the shop counter, which wears the prize vendor's outfits in turn while the shop is closed: each
/// change hides it through its own animation, dresses it in the next look and shows it again.
class LobbyShop : public DebugBehaviour {
public:
    static constexpr float kSwitchPeriod = 20;   ///< seconds between two looks while the shop is closed
    static constexpr float kSettleDelay = 0.5f;  ///< seconds after hiding and after dressing

    Ref<Node> characterRoot;                       ///< the mannequin's figure, which the customizer dresses
    Ref<UILogic> uiLogic;                          ///< may be named in content; the mannequin needs nothing of the flow
    std::vector<CustomizationSet> customizations;  ///< the looks it goes through
    int at = 0;                                    ///< the look it wears
    bool switching = false;                        ///< a change of look is under way

    static void Describe(Schema<LobbyShop>& type);

    /// The shop opens: the mannequin stands still in its look.
    void StartShop();
    /// The shop closes: a new look every `kSwitchPeriod` seconds, the first after one period.
    void StopShop();
    void SwitchCharacterNext();
    /// A change by `dir` looks, once the mannequin stands ready.
    void SwitchCharacter(int dir);
    /// Puts the stand and all below it on the stand's layer, newly dressed items too.
    void UpdateWearableLayers();
    /// A retired button's action, which only says so in the log.
    void Buy();

    bool IsCycling() const { return repetition_.IsRunning(); }

    void OnCreate() override { Start(StartUp()); }

private:
    Routine StartUp();
    Routine ChangeLook(int dir, bool resetChanges);
    /// With no looks to go through: the default look, shown once.
    Routine ShowDefaultLook();
    void Repeat();

    Ref<Animator> animator_;
    Running repetition_;
};

}  // namespace hoplark
