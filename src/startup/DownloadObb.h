#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class Label;
class SceneFade;

/// The expansion-file check that asks first: a dialogue offers the download, and the fader then leads to the start scene.
class DownloadObb : public Component {
public:
    std::optional<std::string> expPath;  ///< the expansion folder
    bool downloadStarted = false;
    bool NoAndroidDevice = false;
    Ref<SceneFade> sceneFade;
    std::string StartSceneName = "StartScene";
    Ref<Animator> DialogBox;
    Ref<Label> DialogBoxContent;
    Ref<Node> ConfirmButton;
    bool ActiveDialogBox = false;
    std::string NotAndroidText = "Only works on AndroidDev, example text for in editor.";
    bool alreadyLogged = false;
    bool DownloadClicked = false;

    static void Describe(Schema<DownloadObb>& type);

    /// For the confirm button. Only the first press counts.
    void AcceptDownload();
    static void log(std::string_view text);

    void OnGui() override;

private:
    void OpenDialog();
    void LookForTheFirstTime(const std::optional<std::string>& mainFile);
    Routine loadLevel();
};

}  // namespace hoplark
