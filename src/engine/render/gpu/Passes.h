#pragma once

#include <variant>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/gpu/Painter.h"

namespace hoplark {

/// Flat batches in pixels, put in order.
class OverlayPass final : public OverlayQueue {
public:
    void Add(const TriangleBatch& batch, int order) override;
    void Paint(Painter& painter, const Rect& area) const;

private:
    std::multimap<int, BatchDraw> batches_;
};

/// What one camera sees, gathered, culled and put in order. Copies of one small model in one look, such as the
/// prints on the floor or the litter about it, are drawn together as one mesh, and a model far off in its far version.
class CameraPass final : public CameraQueue {
public:
    /// Gathers the meshes. Drawables then add their batches.
    explicit CameraPass(const Camera& camera);

    const Camera& View() const override { return camera_; }
    void AddToWorld(const TriangleBatch& batch, const Mat4& toWorld, int layer, int order) override;
    void AddOnTop(const TriangleBatch& batch, int order) override { onTop_.Add(batch, order); }

    void Paint(Painter& painter) const;

    /// A model with at most this many vertices is drawn together with its copies.
    static constexpr size_t kJoinedVertices = 512;

private:
    void AddRenderer(MeshRenderer& renderer);
    void AddMesh(MeshDraw draw, const Bounds& bounds, int order);
    /// Whether the bounds' diagonal spans less than this share of the view's height, where they stand.
    bool LooksSmall(const Bounds& bounds, float share) const;
    float DistanceTo(Vec3 point) const;
    void PaintGradient(Painter& painter) const;
    void PaintSolid(Painter& painter) const;
    void PaintSeeThrough(Painter& painter) const;

    const Camera& camera_;
    Frustum frustum_;
    std::multimap<float, MeshDraw> solid_;  ///< near and small first, so that they spare the pixels behind them
    std::multimap<std::pair<int, float>, std::variant<MeshDraw, BatchDraw>> seeThrough_;
    OverlayPass onTop_;
};

}  // namespace hoplark
