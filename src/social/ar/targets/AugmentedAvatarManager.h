#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace hoplark {

class AugmentedAvatar;
struct AugmentedItem;

/// The figures that the printed targets share: each waits, hidden, under the hide spot until a target that is seen
/// takes it, and comes back when the target is lost.
class AugmentedAvatarManager : public Component {
public:
    int amountOfAvatars = 2;
    Ref<Node> avatar;    ///< the figure's template
    Ref<Node> hideSpot;  ///< where the pooled figures wait
    std::vector<Ref<AugmentedAvatar>> avatars;

    static void Describe(Schema<AugmentedAvatarManager>& type);

    /// Some target shows a figure.
    bool IsShown() const { return static_cast<int>(avatars.size()) < amountOfAvatars; }

    /// The pooled figure last dressed for this item's target, else the first pooled one; none when all are out.
    Ref<AugmentedAvatar> GetAugment(const AugmentedItem& customization);
    void HideAugment(const Ref<AugmentedAvatar>& augment);

    void OnStart() override;
};

}  // namespace hoplark
