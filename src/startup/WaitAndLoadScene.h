#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "core/scenes/FirstSceneLoader.h"

namespace hoplark {

class SignInPopUp;

/// Runs the loading screen: waits for the products and the profile, brings in the services that last the whole run, and
/// opens the first scene of play, with a bar that follows it all.
class WaitAndLoadScene : public DebugBehaviour, public FirstSceneLoader {
public:
    std::string PersistentSceneToLoad;  ///< empty for none
    float SecondsToWait = 1;            ///< the screen stays at least this long
    std::string SceneToLoad;
    bool WaitForProfileClient = true;
    Ref<Node> ProgressBar;  ///< is scaled along x
    float progress = 0;
    float targetProgress = 0;
    bool updateAvailable = false;  ///< holds the last scene back until the player has answered the update dialogue
    Ref<Node> updateDialogue;
    Ref<Node> ignoreUpdateButton;
    Ref<SignInPopUp> signInPopUp;
    Ref<Node> diskTrouble;  ///< says that the game cannot read or write its files, while the profile waits for them

    static void Describe(Schema<WaitAndLoadScene>& type);

    /// Opens the game's page in the store. The dialogue stays.
    void OpenUpdate();
    void NoUpdate();
    void SetSceneToLoad(std::string scene) override { SceneToLoad = std::move(scene); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Routine Load(float delay);
    Routine WaitForServices();
    Routine LoadPersistentScene();
    void SettleSignIn();
    Routine WaitForProfile(int64_t startMs);
    Routine PassTheRest(float seconds);
    Routine LoadLastScene();
    void WatchForUpdate();

    bool updateShown_ = false;
};

}  // namespace hoplark
