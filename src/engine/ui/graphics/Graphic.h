#pragma once

#include <vector>

#include "engine/render/TriangleBatch.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// The triangles of one graphic in its node's space, a batch for each picture.
using UiMesh = std::vector<TriangleBatch>;

/// Something that a canvas draws in its node's rectangle: an image or a label. Later nodes are drawn over earlier ones.
class Graphic : public Component {
public:
    Color Tint;
    bool Touchable = true;  ///< whether a touch stops here

    static void Describe(Schema<Graphic>& type);

    /// Made anew only when something has changed.
    virtual const UiMesh& Mesh(const Rect& area) = 0;
};

/// For a component that recolours or moves the vertices of the graphic on its node, each time it is drawn.
class MeshEffect {
public:
    virtual void ModifyMesh(std::vector<BatchVertex>& vertices) = 0;

protected:
    ~MeshEffect() = default;
};

void Append(TriangleBatch& batch, const TriangleBatch& more);

}  // namespace hoplark
