#pragma once

#include <span>

#include "engine/render/TriangleBatch.h"
#include "engine/ui/canvas/CanvasTree.h"

namespace hoplark {

/// Turns a canvas into as few batches as it can: a piece joins the earliest batch of its picture that nothing drawn
/// since comes between.
class CanvasPainter {
public:
    /// The tree must be resolved. The batches are in its drawing space, and are good until the next call.
    std::span<const TriangleBatch> Paint(const CanvasTree& tree);

private:
    void Add(const TriangleBatch& part, const UiElement& element);
    size_t BatchFor(const TriangleBatch& piece, const Rect& extent);

    // These keep their memory from picture to picture.
    std::vector<TriangleBatch> batches_;
    std::vector<std::vector<Rect>> covered_;  ///< by each batch
    size_t used_ = 0;
    TriangleBatch piece_;
};

}  // namespace hoplark
