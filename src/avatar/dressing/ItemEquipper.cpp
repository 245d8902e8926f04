#include "avatar/dressing/ItemEquipper.h"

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
    if (!bone) return;
    if (!item.obj) return Log::Error("Trying to equip empty item in '{}'", Owner().Name());
    item.obj->SetParent(bone);
    item.obj->SetLocalPosition(item.localPos);
    item.obj->SetLocalEuler(item.localRot);
}

void ItemEquipper::UnequipItems() {
    for (const EquipTransformItem& item : items) {
        if (item.obj) item.obj->SetParent(Owner());
    }
}

}  // namespace hoplark
