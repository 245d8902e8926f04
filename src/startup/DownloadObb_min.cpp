#include "startup/DownloadObb_min.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "startup/dataSetCopier.h"

namespace hoplark {
namespace {

constexpr float kReadingSeconds = 2;

}  // namespace

void DownloadObb_min::Describe(Schema<DownloadObb_min>& type) {
    type.Field("displayBox", &DownloadObb_min::displayBox)
        .Field("datasetChecker", &DownloadObb_min::datasetChecker)
        .Action("StartMainScene", &DownloadObb_min::StartMainScene)
        .Action("InvokeScene", &DownloadObb_min::InvokeScene);
}

void DownloadObb_min::OnCreate() {
    Log::Info("DataPath:{}", Platform::Current().data.Path().string());
    Log::Info("Streaming DataPath:{}", Content::InstalledFolders().front().string());
}

void DownloadObb_min::StartMainScene() { datasetChecker->SetEnabled(true); }

void DownloadObb_min::InvokeScene(float delay) {
    if (std::exchange(loadScene, true)) return;
    if (delay <= 0) return StartMainScene();
    CallAfter(delay, [this] { StartMainScene(); });
}

void DownloadObb_min::OnFrame() {
    ShowStatus();
    if (!loadScene) Check();
}

void DownloadObb_min::ShowStatus() {
    const auto show = [this](const char* text) { displayBox->Text = text; };
    switch (obbState) {
        case eObbState::noAndroid: return show("Split build only working on android.\ncontinuing the game.");
        case eObbState::noStorage: return show("There is no storage card or space available\nto download and install the new content");
        case eObbState::downloading: return show("Downloading new content...");
        case eObbState::doneInstalled: return show("Content downloaded and installed,\nstarting the game.");
        default: return;
    }
}

void DownloadObb_min::Check() {
    ExpansionFiles& files = *Platform::Current().expansionFiles;
    if (!files.RunningOnAndroid()) {
        obbState = eObbState::noAndroid;
        return InvokeScene(kReadingSeconds);
    }
    const auto folder = files.Folder();
    if (!folder) {
        obbState = eObbState::noStorage;
    } else if (files.MainFile(*folder)) {
        const bool downloaded = obbState == eObbState::downloading;
        obbState = downloaded ? eObbState::doneInstalled : eObbState::doneWO;
        InvokeScene(downloaded ? kReadingSeconds : 0);
    } else if (!std::exchange(startedDownload, true)) {
        obbState = eObbState::downloading;
        files.Fetch();
    } else if (obbState != eObbState::downloading) {
        obbState = eObbState::contentFound;
    }
}

void SplitBuildInfo::Describe(Schema<SplitBuildInfo>& type) { type.Field("splitBuildLoader", &SplitBuildInfo::splitBuildLoader); }

}  // namespace hoplark
