/*
 * Hangs items on named bones of a character and takes them back. Equipping waits for a delay and
 * then for the customizer to finish, so that the bones searched are those of the dressed body. The
 * first equip records where an item lay, and UnequipItems uses that record.
 */
#include "avatar/dressing/ItemEquipper.h"

#include <algorithm>

#include "avatar/customizer/CharacterCustomizer.h"
#include "platform/Log.h"

namespace hoplark {

void EquipTransformItem::Describe(Schema<EquipTransformItem>& type) {
    type.Field("childTransformName", &EquipTransformItem::childTransformName)
        .Field("obj", &EquipTransformItem::obj)
        .Field("localPos", &EquipTransformItem::localPos)
        .Field("localRot", &EquipTransformItem::localRot);
}

void ItemEquipper::Describe(Schema<ItemEquipper>& type) {
    type.Field("extraWaitTime", &ItemEquipper::extraWaitTime)
        .Field("items", &ItemEquipper::items)
        .Action("WaitAndEquipItems", &ItemEquipper::WaitAndEquipItems)
        .Action("UnequipItems", &ItemEquipper::UnequipItems);
}

Routine ItemEquipper::WaitAndEquipItems(float seconds) {
    co_await Seconds(seconds);
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsFinished(); });
    for (const EquipTransformItem& item : items) Equip(item);
}

void ItemEquipper::Equip(const EquipTransformItem& item) {
    const Ref<Node> bone = Owner().FindNamed(item.childTransformName, Include::Inactive);
    // A character without this bone is skipped silently, while a missing item is logged.
    if (!bone) return;
    if (!item.obj) return Log::Error("Trying to equip empty item in '{}'", Owner().Name());
    const bool known =
        std::any_of(rests_.begin(), rests_.end(), [&](const Rest& rest) { return rest.obj == item.obj; });
    const Ref<Node> parent = item.obj->Parent();
    // Only a pose directly under this node is kept, and only once. On a second equip the item may
    // hang on a bone, and its pose there must not replace the first.
    if (!known && parent && &*parent == &Owner())
        rests_.push_back({item.obj, item.obj->LocalPosition(), item.obj->LocalRotation()});
    item.obj->SetParent(bone);
    item.obj->SetLocalPosition(item.localPos);
    item.obj->SetLocalEuler(item.localRot);
}

void ItemEquipper::UnequipItems() {
    for (const EquipTransformItem& item : items) {
        if (!item.obj) continue;
        item.obj->SetParent(Owner());
        // An item with no record is still brought under this node, but no pose is restored.
        for (const Rest& rest : rests_) {
            if (rest.obj != item.obj) continue;
            item.obj->SetLocalPosition(rest.position);
            item.obj->SetLocalRotation(rest.rotation);
        }
    }
}

}  // namespace hoplark
