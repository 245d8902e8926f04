#include "social/ar/targets/AugmentedAvatarManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "social/ar/targets/AugmentedAvatar.h"

namespace hoplark {
namespace {

void RestUnder(Node& figure, const Ref<Node>& spot) {
    figure.SetParent(spot, Keep::LocalPose);
    figure.SetLocalPosition(Vec3(0));
    figure.SetLocalRotation(kNoRotation);
    figure.SetLocalScale(Vec3(1));
}

}  // namespace

void AugmentedAvatarManager::Describe(Schema<AugmentedAvatarManager>& type) {
    type.Field("amountOfAvatars", &AugmentedAvatarManager::amountOfAvatars)
        .Field("avatar", &AugmentedAvatarManager::avatar)
        .Field("hideSpot", &AugmentedAvatarManager::hideSpot);
}

void AugmentedAvatarManager::OnStart() {
    if (!avatar) return;
    for (int made = 0; made < amountOfAvatars; ++made) {
        const Ref<Node> figure = avatar->Copy(hideSpot);
        RestUnder(*figure, hideSpot);
        if (const Ref<AugmentedAvatar> augment = figure->Get<AugmentedAvatar>()) {
            avatars.push_back(augment);
        } else {
            figure->Destroy();
        }
    }
}

Ref<AugmentedAvatar> AugmentedAvatarManager::GetAugment(const AugmentedItem& customization) {
    std::erase_if(avatars, [](const Ref<AugmentedAvatar>& augment) { return !augment; });
    if (avatars.empty()) return {};
    auto chosen = std::ranges::find_if(
        avatars, [&](const Ref<AugmentedAvatar>& augment) { return augment->HasItem(customization.targetName); });
    if (chosen == avatars.end()) chosen = avatars.begin();
    const Ref<AugmentedAvatar> augment = *chosen;
    avatars.erase(chosen);
    return augment;
}

void AugmentedAvatarManager::HideAugment(const Ref<AugmentedAvatar>& augment) {
    if (!augment) return;
    RestUnder(augment->Owner(), hideSpot);
    augment->Hide();
    if (std::ranges::find(avatars, augment) == avatars.end()) avatars.push_back(augment);
}

}  // namespace hoplark
