/*
 * Binds the members of cFieldInfo to string keys in the schema; each key is spelled like its
 * member, so a rename here has to change both sides.
 */
#include "games/larkmansays/LarkManSaysRecords.h"

#include "engine/render/Material.h"
#include "engine/scene/types/Schema.h"
#include "games/larkmansays/LarkManSaysField.h"

namespace hoplark {

void cFieldInfo::Describe(Schema<cFieldInfo>& type) {
    type.Field("name", &cFieldInfo::name)
        .Field("isActivated", &cFieldInfo::isActivated)
        .Field("UIColor", &cFieldInfo::UIColor)
        .Field("fieldObject", &cFieldInfo::fieldObject)
        .Field("startColor", &cFieldInfo::startColor)
        .Field("materialMatchColor", &cFieldInfo::materialMatchColor);
}

}  // namespace hoplark
