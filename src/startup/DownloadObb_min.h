#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Label;
class dataSetCopier;

/// The first step of start-up: sees that the expansion file is there, has it fetched if not, and hands over to the copier.
class DownloadObb_min : public Component {
public:
    enum class eObbState { startup, noAndroid, noStorage, contentFound, downloading, doneInstalled, doneWO };

    eObbState obbState = eObbState::startup;
    bool loadScene = false;  ///< the hand-over is under way
    Ref<Label> displayBox;
    Ref<dataSetCopier> datasetChecker;
    bool startedDownload = false;

    static void Describe(Schema<DownloadObb_min>& type);

    void StartMainScene();
    /// Hands over after so many seconds. Only the first call counts.
    void InvokeScene(float delay);

    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowStatus();
    void Check();
};

/// For a build that has all its content: lets the copier start without waiting for the check.
class SplitBuildInfo : public Component {
public:
    Ref<DownloadObb_min> splitBuildLoader;

    static void Describe(Schema<SplitBuildInfo>& type);

    void OnCreate() override { splitBuildLoader->StartMainScene(); }
};

}  // namespace hoplark
