/*
 * On creation, either removes its own node or points the scene loaders on the loading screen's
 * node at the picker.
 */
#include "core/demo/DemoController.h"

#include "core/scenes/FirstSceneLoader.h"
#include "engine/scene/Node.h"
#include "platform/StoredSettings.h"

namespace hoplark {

void DemoController::Describe(Schema<DemoController>& type) {
    type.Base<DebugBehaviour>()
        .Field("WaitLoader", &DemoController::WaitLoader)
        .Field("demoMode", &DemoController::demoMode)
        .Field("clearDemo", &DemoController::clearDemo);
}

void DemoController::OnCreate() {
    // Comes before the flag check, so the stored pick is cleared even when this node is about to
    // remove itself.
    if (clearDemo) StoredSettings::Current().SetString(kPickedGameSetting, "");
    if (!demoMode) {
        Owner().DestroyNow();
        return;
    }
    if (!WaitLoader) return DebugLogError("There is no loading screen to send to the picker");
    for (const Ref<Component>& component : WaitLoader->GetAll()) {
        if (auto* loader = dynamic_cast<FirstSceneLoader*>(component.Get())) loader->SetSceneToLoad(kPickerScene);
    }
}

}  // namespace hoplark
