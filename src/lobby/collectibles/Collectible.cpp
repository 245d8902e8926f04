/*
 * Turns a touch by the player into one pick-up. OnTriggerEnter filters by tag and calls Collect,
 * which reports to the CollectibleManager and then plays the clip or hides the node. The manager's
 * verdict does not come back, so the piece goes away even when it was not counted.
 */
#include "lobby/collectibles/Collectible.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/collectibles/CollectibleManager.h"

namespace hoplark {

void Collectible::Describe(Schema<Collectible>& type) {
    type.Base<DebugBehaviour>()
        .Field("Type", &Collectible::Type)
        .Field("audioID", &Collectible::audioID)
        .Action("Collect", &Collectible::Collect)
        .Action("Hide", &Collectible::Hide);
}

// A model named "Letters/H" gives "H". The manager's LetterCollect quietly ignores the " " that
// stands for no mesh.
std::string Collectible::Letter() {
    const Ref<MeshRenderer> renderer = Owner().Find<MeshRenderer>(Include::Inactive);
    if (!renderer || !renderer->Model) return " ";
    const std::string& name = renderer->Model->Name;
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void Collectible::Collect() {
    // The collider goes first, so that the piece cannot be touched and counted again while its
    // clip still plays.
    if (const Ref<Collider> shape = Owner().Get<Collider>()) shape->SetEnabled(false);
    if (const Ref<CollectibleManager> manager = CollectibleManager::Instance()) manager->Collect(*this);
    // With an animator the node has to stay active for the clip to play, so hiding is left to the
    // clip; without one it happens at once.
    if (const Ref<Animator> animator = Owner().Get<Animator>()) {
        animator->SetTrigger("Collect");
    } else {
        Hide();
    }
}

void Collectible::Hide() {
    Owner().SetActive(false);
}

void Collectible::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() != "Player") return;
    Collect();
    // The one who picked it up makes its move, if its animation has one: the avatar keeps its animator below.
    if (const Ref<Animator> picker = other.Owner().Find<Animator>(); picker && picker->HasParameter("Collect"))
        picker->SetTrigger("Collect");
}

}  // namespace hoplark
