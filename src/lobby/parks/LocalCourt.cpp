/*
 * Registers the picture fields of a court under the names given as strings, so renaming a member
 * here does not rename its registered field.
 */
#include "lobby/parks/LocalCourt.h"

#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtBuilder.h"

namespace hoplark {

void CourtWebImage::Describe(Schema<CourtWebImage>& type) {
    type.Field("cell", &CourtWebImage::cell).Field("textureName", &CourtWebImage::textureName);
}

void LocalCourt::Describe(Schema<LocalCourt>& type) {
    type.Base<DebugBehaviour>().Field("court", &LocalCourt::court).Field("webImages", &LocalCourt::webImages);
}

}  // namespace hoplark
