#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "social/ar/targets/AugmentedItem.h"

namespace hoplark {

class AugmentedAvatar;
class AugmentedAvatarManager;
class ImageTarget;
enum class TrackableStatus;

/// Stands on one printed target's object: takes a figure from the pool while the target is seen and gives it back a
/// moment after it is lost, so that a flicker of the tracking does not make the figure pop up again.
class TargetPlacer : public Component {
public:
    Ref<ImageTarget> mTrackableBehaviour;
    Ref<AugmentedAvatarManager> augmentation;
    /// A target that no item names shows nothing.
    std::optional<AugmentedItem> currentItem;
    Ref<AugmentedAvatar> augment;  ///< the figure held now
    bool found = false;            ///< detected or tracked
    bool callHide = true;          ///< the figure has been given back, or there was none
    float tick = 0;                ///< seconds since the target was lost
    float lingerTime = 0.2f;       ///< seconds a lost target keeps its figure

    static void Describe(Schema<TargetPlacer>& type);

    void SetAugmentManager(const Ref<AugmentedAvatarManager>& newAugment) { augmentation = newAugment; }
    void SetItem(const AugmentedItem& item) { currentItem = item; }

    void OnTrackableStateChanged(TrackableStatus previousStatus, TrackableStatus newStatus);
    void OnTrackingFound();
    void OnTrackingLost();
    void GetAugment();

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void GiveBack();
};

}  // namespace hoplark
