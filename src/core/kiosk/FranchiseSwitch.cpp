/*
 * On the kiosk, sets the listed nodes active or inactive by one flag, then removes itself there
 * and in the game alike. The controller's instance marks the kiosk, so the controller must have
 * settled whether it stays before this runs.
 */
#include "core/kiosk/FranchiseSwitch.h"

#include "core/kiosk/FranchiseController.h"
#include "engine/scene/Node.h"
#include "platform/Log.h"

namespace hoplark {

void FranchiseSwitch::Describe(Schema<FranchiseSwitch>& type) {
    type.Field("enableObject", &FranchiseSwitch::enableObject).Field("SceneObjects", &FranchiseSwitch::SceneObjects);
}

void FranchiseSwitch::OnCreate() {
    if (FranchiseController::Instance()) {
        for (const Ref<Node>& object : SceneObjects) {
            if (!object) {
                Log::Warning("Empty arrayitem found in: {}, please remove", Owner().Name());
                continue;
            }
            object->SetActive(enableObject);
        }
    }
    Destroy();
}

}  // namespace hoplark
