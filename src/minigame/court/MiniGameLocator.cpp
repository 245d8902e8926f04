/*
 * Adds no fields of its own to the base's schema.
 */
#include "minigame/court/MiniGameLocator.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void MiniGameLocator::Describe(Schema<MiniGameLocator>& type) {
    type.Base<DebugBehaviour>();
}

}  // namespace hoplark
