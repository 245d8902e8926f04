#include "startup/DownloadObb.h"

#include "core/scenes/SceneFade.h"
#include "engine/animation/Animator.h"
#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace hoplark {
namespace {

ExpansionFiles& Downloader() { return *Platform::Current().expansionFiles; }

}  // namespace

void DownloadObb::Describe(Schema<DownloadObb>& type) {
    type.Field("sceneFade", &DownloadObb::sceneFade)
        .Field("StartSceneName", &DownloadObb::StartSceneName)
        .Field("DialogBox", &DownloadObb::DialogBox)
        .Field("DialogBoxContent", &DownloadObb::DialogBoxContent)
        .Field("ConfirmButton", &DownloadObb::ConfirmButton)
        .Field("NotAndroidText", &DownloadObb::NotAndroidText)
        .Action("AcceptDownload", &DownloadObb::AcceptDownload);
}

void DownloadObb::log(std::string_view text) { Log::Info("MYLOG {}", text); }

void DownloadObb::OnGui() {
    if (!Downloader().RunningOnAndroid()) {
        if (ActiveDialogBox) return;
        DialogBoxContent->Text = NotAndroidText;
        NoAndroidDevice = true;
        return OpenDialog();
    }
    expPath = Downloader().Folder();
    if (!expPath) return Gui::Label({10, 10, Screen::Size().x - 10, 20}, "External storage is not available!");

    const auto mainFile = Downloader().MainFile(*expPath);
    if (!std::exchange(alreadyLogged, true)) return LookForTheFirstTime(mainFile);
    if (mainFile || ActiveDialogBox) return;
    NoAndroidDevice = false;
    ConfirmButton->SetActive(true);
    OpenDialog();
}

void DownloadObb::OpenDialog() {
    DialogBox->Owner().SetActive(true);
    DialogBox->Play("DialogOpen");
    ActiveDialogBox = true;
}

void DownloadObb::LookForTheFirstTime(const std::optional<std::string>& mainFile) {
    log("expPath = " + *expPath);
    log("Main = " + mainFile.value_or(""));
    if (!mainFile) return;
    log("Main = " + mainFile->substr(std::min(expPath->size(), mainFile->size())));
    Start(loadLevel());
}

void DownloadObb::AcceptDownload() {
    if (std::exchange(DownloadClicked, true)) return;
    DialogBox->Play("DialogClose");
    if (Downloader().RunningOnAndroid()) Downloader().Fetch();
    Start(loadLevel());
}

Routine DownloadObb::loadLevel() {
    std::optional<std::string> mainFile;
    while (!mainFile) {
        co_await Seconds(0.5f);
        if (NoAndroidDevice) {
            co_await Seconds(2);
            sceneFade->StartFadeIn(StartSceneName);
            co_return;
        }
        mainFile = Downloader().MainFile(expPath.value_or(""));
        log("waiting mainPath " + mainFile.value_or(""));
    }
    if (std::exchange(downloadStarted, true)) co_return;

    const std::string link = "file://" + *mainFile;
    log("downloading " + link);
    const HttpCall call = HttpClient::Current().Start({.url = link, .allowFile = true});
    co_await Until([&] { return call.IsDone(); });
    if (call.Response().Ok()) {
        sceneFade->StartFadeIn(StartSceneName);
    } else {
        log("wwww error " + call.Response().error);
    }
}

}  // namespace hoplark
