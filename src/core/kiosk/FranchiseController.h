#pragma once

#include <array>
#include <string_view>

#include "core/singletons/SceneSingleton.h"

namespace hoplark {

/// The switch of the park's unattended screen. It stands in the loading scene: with its flag off it removes itself at
/// once, so that whether its instance exists tells the rest of the game that this is the kiosk; with it on, start-up
/// waits behind the passcode panel and then opens the park's selection scene rather than the lobby.
class FranchiseController : public SceneSingleton<FranchiseController> {
public:
    static constexpr const char* kSelectionScene = "FranchiseSelectionScene";

    /// Stored settings of the kiosk.
    static constexpr const char* kDemoModeSetting = "FranchiseDemoMode";
    static constexpr const char* kPlayListSetting = "FranchisePlayList";
    static constexpr const char* kGameSetting = "FranchiseStateGame";
    static constexpr const char* kDifficultySetting = "FranchiseStateDifficulty";
    static constexpr const char* kLocalSetting = "FranchiseStateLocal";
    static constexpr const char* kTimeModeSetting = "FranchiseStateTimeMode";
    static constexpr const char* kDisplayTypeSetting = "FranchiseStateDType";
    static constexpr const char* kOrientationSetting = "FranchiseStateOrientation";

    /// Where the trophy board stands in its cycle after a reset: each of its five keys with its value.
    struct BoardPlace {
        std::string_view key;
        int value;
    };
    static constexpr std::array<BoardPlace, 5> kResetBoardPlace{{{kGameSetting, -1},
                                                                 {kDifficultySetting, 0},
                                                                 {kLocalSetting, -1},
                                                                 {kTimeModeSetting, -1},
                                                                 {kDisplayTypeSetting, 0}}};

    Ref<Node> WaitLoader;  ///< the loading screen's node
    Ref<Node> passCodeUI;  ///< the passcode panel's node
    bool FranchiseMode = false;
    bool resetCarrouselMode = true;  ///< the trophy board begins its cycle again at each start
    bool _isDemoMode = false;

    static void Describe(Schema<FranchiseController>& type);

    void OnCreate() override;
    void OnQuit() override;

    /// Puts the trophy board back at the start of its cycle and forgets the park's playlist.
    void ResetFranchise();
    /// A demo lasts one run of the program: the next start, or the end of this one, resets the kiosk.
    void SetDemoMode(bool enabled);
    void ClearDemoMode(bool hardReset);

private:
    static void ResetBoardPlace();
    /// The loading screen waits, hidden, behind the passcode panel, and the park screen's volumes are set.
    void HoldStartUp();
};

}  // namespace hoplark
