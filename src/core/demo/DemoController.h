#pragma once

#include "core/singletons/SceneSingleton.h"

namespace hoplark {

/// The switch of the demo build, which shows a game picker in place of the lobby. It stands in the loading scene:
/// with its flag off it removes itself at once, so that whether its instance exists tells the rest of the game which
/// build this is; with it on, it sends the loading screen to the picker.
class DemoController : public SceneSingleton<DemoController> {
public:
    static constexpr const char* kPickerScene = "DemoScene";
    static constexpr const char* kPickedGameSetting = "DemoGame";  ///< the scene of the last game picked

    Ref<Node> WaitLoader;  ///< the loading screen's node
    bool demoMode = false;
    bool clearDemo = false;  ///< forget the last pick at start

    static void Describe(Schema<DemoController>& type);

    void OnCreate() override;
};

}  // namespace hoplark
