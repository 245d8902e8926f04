/*
 * At start, hides its node if a DemoController instance exists, and removes itself either way.
 */
#include "core/demo/DemoDisabler.h"

#include "core/demo/DemoController.h"
#include "engine/scene/Node.h"

namespace hoplark {

void DemoDisabler::Describe(Schema<DemoDisabler>& type) {
    (void)type;
}

void DemoDisabler::OnStart() {
    if (DemoController::Instance()) Owner().SetActive(false);
    Destroy();
}

}  // namespace hoplark
