/*
 * Destroys or switches off nodes that are no longer needed: after an effect ends, on creation or
 * at the start.
 */
#include "core/objects/Removers.h"

#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void AutoDestruct::Describe(Schema<AutoDestruct>& type) {
    type.Base<DebugBehaviour>().Field("OnlyDeactivate", &AutoDestruct::OnlyDeactivate);
}

Routine AutoDestruct::AwaitTheEnd() {
    constexpr float kSecondsBetweenLooks = 0.5f;
    const Ref<ParticleEffect> effect = Owner().Get<ParticleEffect>();
    do {
        // The wait comes before the first look: an effect of 1.2 seconds is found over at the
        // third, after about 1.5, and a node without an effect goes after 0.5.
        co_await Seconds(kSecondsBetweenLooks);
    } while (effect && effect->IsUnderWay());
    OnlyDeactivate ? Owner().SetActive(false) : Owner().Destroy();
}

void DeleteOnCreate::OnCreate() {
    if (Owner().Parent()) return Owner().Destroy();
    Owner().SetActive(false);
    Destroy();
}

void DeleteChildrenAtRuntime::OnStart() {
    for (const Ref<Node>& child : Owner().Children()) child->Destroy();
}

}  // namespace hoplark
