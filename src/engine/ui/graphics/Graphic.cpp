/*
 * Registers the fields that graphics share, and joins triangle batches.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void Graphic::Describe(Schema<Graphic>& type) {
    type.Field("Tint", &Graphic::Tint).Field("Touchable", &Graphic::Touchable);
}

void Append(TriangleBatch& batch, const TriangleBatch& more) {
    // Read before the insertion: the added indices count from 0, so after 4 vertices their 0 must
    // become 4.
    const auto first = static_cast<uint32_t>(batch.Vertices.size());
    batch.Vertices.insert(batch.Vertices.end(), more.Vertices.begin(), more.Vertices.end());
    for (const uint32_t index : more.Indices) batch.Indices.push_back(first + index);
}

}  // namespace hoplark
