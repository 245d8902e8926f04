#include "engine/ui/canvas/UiGroup.h"

#include "engine/ui/layout/PlacementCodecs.h"

namespace hoplark {

void UiGroup::Describe(Schema<UiGroup>& type) {
    type.Field("Opacity", &UiGroup::Opacity)
        .Field("Interactable", &UiGroup::Interactable)
        .Field("BlocksTouches", &UiGroup::BlocksTouches);
}

bool UiGroup::AllowsInput(const Node& node) {
    for (const Ref<UiGroup>& group : node.GetAll<UiGroup>()) {
        if (group->IsEnabled() && !group->IsInteractable()) return false;
    }
    return !node.Parent() || AllowsInput(*node.Parent());
}

void UiMask::Describe(Schema<UiMask>& type) {
    type.Field("Padding", &UiMask::Padding);
}

}  // namespace hoplark
