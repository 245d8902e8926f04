#pragma once

#include "engine/scene/Node.h"

namespace hoplark {

struct EquipTransformItem {
    std::string childTransformName;  ///< the bone
    Ref<Node> obj;
    Vec3 localPos{0};
    Vec3 localRot{0};  ///< degrees

    static void Describe(Schema<EquipTransformItem>& type);
};

/// Puts things into a character's hands once it is dressed, since a costume replaces its bones.
class ItemEquipper : public Component {
public:
    float extraWaitTime = 0.5f;  ///< seconds
    std::vector<EquipTransformItem> items;

    static void Describe(Schema<ItemEquipper>& type);

    Routine WaitAndEquipItems(float seconds);
    /// Takes the items back under this node, where they outlast a change of costume, each to where it lay before it
    /// was first put in a hand, rather than hanging in the air where the hand let go of it.
    void UnequipItems();

    void OnStart() override { Start(WaitAndEquipItems(extraWaitTime)); }

private:
    struct Rest {
        Ref<Node> obj;
        Vec3 position{0};
        Quat rotation;
    };

    void Equip(const EquipTransformItem& item);

    std::vector<Rest> rests_;  ///< the items' own poses under this node, from before their first equip
};

}  // namespace hoplark
