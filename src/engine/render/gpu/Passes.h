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

/// What one camera sees, gathered, culled and put in order.
class CameraPass final : public CameraQueue {
public:
    /// Gathers the meshes. Drawables then add their batches.
    explicit CameraPass(const Camera& camera);

    const Camera& View() const override { return camera_; }
    void AddToWorld(const TriangleBatch& batch, const Mat4& toWorld, int layer, int order) override;
    void AddOnTop(const TriangleBatch& batch, int order) override { onTop_.Add(batch, order); }

    void Paint(Painter& painter) const;

private:
    void AddRenderer(MeshRenderer& renderer);
    void AddMesh(MeshDraw draw, const Bounds& bounds, int order);
    float DistanceTo(Vec3 point) const;
    void PaintGradient(Painter& painter) const;

    const Camera& camera_;
    Frustum frustum_;
    std::multimap<float, MeshDraw> solid_;  ///< near and small first, so that they spare the pixels behind them
    std::multimap<std::pair<int, float>, std::variant<MeshDraw, BatchDraw>> seeThrough_;
    OverlayPass onTop_;
};

}  // namespace hoplark
