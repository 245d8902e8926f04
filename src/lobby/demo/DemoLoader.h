#pragma once

#include <memory>
#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class InputField;
class Popup;
class ProfileVariable;
class SceneFade;

/// The game picker of the demo build: the visitor types a name and picks one of the games. The pick is kept as the
/// stored setting "DemoGame" and the game starts through the help page of "Tutorial". A pick without a name only
/// flashes the name field red, with a line that asks for the name first. A pick left from an earlier run skips the
/// picker.
class DemoLoader : public DebugBehaviour {
public:
    static constexpr const char* kTutorialScene = "Tutorial";
    static constexpr float kFlashHold = 0.05f;  ///< seconds of full red before it fades
    static constexpr int kFlashSteps = 100;
    static constexpr float kFlashStep = 0.025f;  ///< seconds a step

    Ref<Node> canvas;  ///< the picker, shown once there is no earlier pick
    Ref<InputField> inputField;
    Ref<Popup> nameHint;    ///< what an empty pick asks for, shown while the field flashes
    bool newcolor = false;  ///< a flash has just (re)started, and the older one gives way
    Ref<SceneFade> sceneFade;
    std::shared_ptr<ProfileVariable> playerName;

    static void Describe(Schema<DemoLoader>& type);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// A game button's press, with the game's scene.
    void SetGame(std::string sceneName);

private:
    Routine TakePlayerName();
    Routine Highlight();
};

}  // namespace hoplark
