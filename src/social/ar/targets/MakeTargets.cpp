#include "social/ar/targets/MakeTargets.h"

#include <algorithm>

#include "engine/ar/TrackingEngine.h"
#include "engine/content/Content.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "social/ar/targets/AugmentedAvatarManager.h"
#include "social/ar/targets/TargetPlacer.h"

namespace hoplark {

void MakeTargets::Describe(Schema<MakeTargets>& type) {
    type.Field("dataSetNames", &MakeTargets::dataSetNames)
        .Field("augmentation", &MakeTargets::augmentation)
        .Field("lingerTime", &MakeTargets::lingerTime)
        .Field("targetCustomizations", &MakeTargets::targetCustomizations)
        .Action("StartInit", &MakeTargets::StartInit);
}

void MakeTargets::StartInit() {
    if (std::exchange(started_, true)) return;
    Start(LoadTargets());
}

Routine MakeTargets::LoadTargets() {
    co_await Seconds(kStartDelay);
    dataSets.assign(dataSetNames.size(), nullptr);
    int at = 0;
    for (const std::string& name : dataSetNames) {
        if (!LoadDataSet(name, at)) continue;
        AttachContentToTrackables(*dataSets[at]);
        ++at;
    }
}

bool MakeTargets::LoadDataSet(const std::string& dataSetPath, int at) {
    const std::filesystem::path dataFolder = Platform::Current().data.Path();
    Log::Info("DataPath: {}", dataFolder.string());
    Log::Info("Streaming DataPath: {}", Content::InstalledFolders().front().string());
    const Ref<TrackingEngine> engine = TrackingEngine::Instance();
    const std::string file = (dataFolder / (dataSetPath + ".xml")).string();
    if (engine) {
        std::shared_ptr<DataSet>& slot = dataSets.at(at);
        slot = engine->CreateDataSet();
        if (slot->Load(file) && engine->ActivateDataSet(slot)) return true;
        slot = nullptr;
    }
    Log::Error("Failed to load data set {}.", file);
    return false;
}

void MakeTargets::AttachContentToTrackables(const DataSet& dataSet) {
    const Ref<TrackingEngine> engine = TrackingEngine::Instance();
    if (!engine) return;
    for (const Ref<ImageTarget>& target : engine->GetTrackableBehaviours()) {
        if (!target || !dataSet.Contains(*target)) continue;
        Node& node = target->Owner();
        node.SetPosition(Vec3(0));
        node.SetRotation(kNoRotation);
        const int item = FindTargetName(target->TargetName);
        node.Attach<TargetPlacer>([&](TargetPlacer& placer) {
            placer.lingerTime = lingerTime;
            placer.augmentation = augmentation;
            if (item >= 0) placer.currentItem = targetCustomizations[item];
        });
        if (item >= 0) targetCustomizations.erase(targetCustomizations.begin() + item);
        Log::Info("Setting up Trackability for {}", target->TargetName);
    }
}

int MakeTargets::FindTargetName(const std::string& name) const {
    const auto found = std::ranges::find(targetCustomizations, name, &AugmentedItem::targetName);
    return found == targetCustomizations.end() ? -1 : static_cast<int>(found - targetCustomizations.begin());
}

}  // namespace hoplark
