/*
 * Meshes the visible graphics of a resolved tree and merges them into batches. Paint walks the
 * elements in drawing order, Add brings each mesh part into canvas space, colours and clips it,
 * and BatchFor picks the batch it joins. covered_ runs parallel to batches_ and holds the extents
 * of the pieces in each, which shows what a piece would overlap. Only the first used_ entries
 * count; the rest are kept for their memory.
 */
#include "engine/ui/canvas/CanvasPainter.h"

#include "engine/ui/graphics/Graphic.h"

namespace hoplark {
namespace {

Color Greyed(Color color) {
    // Wide enough apart that a locked button's words, light with a dark outline, still read on its grey.
    constexpr Color kDarkest{0.22f, 0.25f, 0.36f}, kLightest{0.97f, 0.98f, 1.f};
    return Lerp(kDarkest, kLightest, (color.r + color.g + color.b) / 3).WithAlpha(color.a);
}

Color Shown(Color color, const UiLook& look, bool ofPicture) {
    // A tint cannot take the colour out of a picture, so a locked one pales instead.
    constexpr float kLockedPictureOpacity = 0.55f;
    if (look.greyed) color = ofPicture ? color.WithAlpha(color.a * kLockedPictureOpacity) : Greyed(color);
    const Color towards = look.glow > 0 ? Color::White() : Color::Black();
    // The sign of the glow picks white or black, and its size says how far to go: -0.25 is a
    // quarter of the way to black.
    if (look.glow != 0) color = Lerp(color, towards.WithAlpha(color.a), std::abs(look.glow));
    return color.WithAlpha(color.a * look.opacity);
}

}  // namespace

std::span<const TriangleBatch> CanvasPainter::Paint(const CanvasTree& tree) {
    used_ = 0;
    for (const UiElement& element : tree.Elements()) {
        if (!element.look.IsVisible() || element.graphics.empty()) continue;
        // Rows scrolled far out of a list are not even meshed; what is near may still throw a shadow into view.
        const Rect extent = element.Extent(element.area);
        const float reach = std::max(extent.width, extent.height);
        if (element.look.clip && !Overlap(Grown(extent, reach), *element.look.clip)) continue;
        for (Graphic* graphic : element.graphics) {
            if (graphic->Tint.a <= 0) continue;
            for (const TriangleBatch& part : graphic->Mesh(element.area)) Add(part, element);
        }
    }
    return std::span(batches_).first(used_);
}

void CanvasPainter::Add(const TriangleBatch& part, const UiElement& element) {
    const UiLook& look = element.look;
    piece_ = part;
    // Effects see the vertices in the element's own space, before toCanvas, and change the copy in
    // piece_ rather than the graphic's mesh.
    for (MeshEffect* effect : element.effects) effect->ModifyMesh(piece_.Vertices);

    Bounds bounds;
    for (BatchVertex& vertex : piece_.Vertices) {
        const Vec3 position(element.toCanvas * Vec4(vertex.Position, 1));
        vertex.Position = Vec3(look.distortion.Apply(Vec2(position)), position.z);
        vertex.Tint = Shown(vertex.Tint, look, part.Shading == BatchShading::Plain);
        bounds.Add(vertex.Position);
    }
    Rect extent = Flat(bounds);
    if (look.clip) {
        const Rect clip =
            Rect::Between(look.clipDistortion.Apply(look.clip->Min()), look.clipDistortion.Apply(look.clip->Max()));
        if (!clip.Contains(extent.Min()) || !clip.Contains(extent.Max())) {
            if (!Overlap(extent, clip)) return;
            piece_.Clip = clip;
            piece_ = piece_.Clipped();
            // Only the part that shows is recorded, so that what was cut away does not keep later
            // pieces out of earlier batches.
            extent = Intersection(extent, clip);
        }
    }
    if (piece_.Indices.empty() || extent.width <= 0 || extent.height <= 0) return;

    const size_t index = BatchFor(piece_, extent);
    covered_[index].push_back(extent);
    Append(batches_[index], piece_);
}

size_t CanvasPainter::BatchFor(const TriangleBatch& piece, const Rect& extent) {
    size_t chosen = used_;
    // Searches back from the last batch for one of the same picture and shading, and stops at the
    // first that the piece overlaps, since going in before that one would change what is on top.
    // With icons in batch 0 and words in batch 1, a new icon joins batch 0 unless it overlaps a
    // word; then it opens batch 2.
    for (size_t i = used_; i-- > 0;) {
        if (batches_[i].Picture == piece.Picture && batches_[i].Shading == piece.Shading) chosen = i;
        if (i == 0 || std::ranges::any_of(covered_[i], [&](const Rect& other) { return Overlap(extent, other); }))
            break;
    }
    if (chosen < used_) return chosen;

    if (++used_ > batches_.size()) {
        batches_.emplace_back();
        covered_.emplace_back();
    }
    TriangleBatch& batch = batches_[chosen];
    batch.Picture = piece.Picture;
    batch.Shading = piece.Shading;
    batch.Vertices.clear();
    batch.Indices.clear();
    covered_[chosen].clear();
    return chosen;
}

}  // namespace hoplark
