#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "social/ar/targets/AugmentedItem.h"

namespace hoplark {

class AugmentedAvatarManager;
class DataSet;

/// Loads the printed targets' data sets that start-up copied into the data folder, and gives each target a placer and
/// the item that it shows. A target that no item names shows nothing.
class MakeTargets : public Component {
public:
    static constexpr float kStartDelay = 5;  ///< seconds, while the camera settles

    std::vector<std::string> dataSetNames;
    /// One slot a name; the sets that loaded fill the first ones.
    std::vector<std::shared_ptr<DataSet>> dataSets;
    Ref<AugmentedAvatarManager> augmentation;
    float lingerTime = 0.2f;  ///< seconds
    /// Matched to the targets by name; each serves the first target of its name, and is used up by it.
    std::vector<AugmentedItem> targetCustomizations;

    static void Describe(Schema<MakeTargets>& type);

    /// Once a visit: a second call does nothing.
    void StartInit();
    bool LoadDataSet(const std::string& dataSetPath, int at);
    void AttachContentToTrackables(const DataSet& dataSet);
    /// The index in `targetCustomizations`, or -1.
    int FindTargetName(const std::string& name) const;

private:
    Routine LoadTargets();

    bool started_ = false;
};

}  // namespace hoplark
