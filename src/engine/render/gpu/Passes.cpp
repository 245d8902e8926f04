#include "engine/render/gpu/Passes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MergedScenery.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace hoplark {

void OverlayPass::Add(const TriangleBatch& batch, int order) {
    batches_.emplace(order, BatchDraw::From(batch, Mat4(1), false));
}

void OverlayPass::Paint(Painter& painter, const Rect& area) const {
    Mat4 toClip = glm::ortho(area.x, area.Max().x, area.y, area.Max().y);
    toClip[2][2] = 0;  // whatever its z, a vertex is drawn
    painter.Look({area, toClip});
    for (const auto& [order, batch] : batches_) painter.Draw(batch);
    painter.Flush();
}

CameraPass::CameraPass(const Camera& camera) : camera_(camera), frustum_(camera) {
    for (MergedScenery* scenery : World::Current().Live<MergedScenery>()) {
        for (const MergedScenery::Chunk& chunk : scenery->Refresh()) {
            const Bounds& bounds = chunk.Merged->LocalBounds();
            if (camera.Layers.Contains(chunk.Layer) && frustum_.Touches(bounds)) {
                AddMesh({chunk.Merged, 0, chunk.Look}, bounds, 0);
            }
        }
    }
    for (MeshRenderer* renderer : World::Current().Live<MeshRenderer>()) {
        if (!renderer->IsMerged() && camera.Layers.Contains(renderer->Owner().Layer())) AddRenderer(*renderer);
    }
}

void CameraPass::AddRenderer(MeshRenderer& renderer) {
    const Bounds bounds = renderer.WorldBounds();
    if (!frustum_.Touches(bounds)) return;

    MeshDraw draw{.Model = renderer.Model, .Wash = renderer.Tint};
    if (const auto* skinned = renderer.As<SkinnedMeshRenderer>()) {
        draw.Pose = std::make_shared<SkinnedMeshRenderer::Pose>(skinned->CurrentPose());
    } else {
        draw.ToWorld = renderer.Owner().WorldMatrix();
    }
    for (; draw.SubMeshIndex < std::ssize(draw.Model->SubMeshes); ++draw.SubMeshIndex) {
        draw.Look = renderer.SharedMaterial(draw.SubMeshIndex);
        AddMesh(draw, bounds, renderer.Order);
    }
}

void CameraPass::AddMesh(MeshDraw draw, const Bounds& bounds, int order) {
    const float distance = DistanceTo(bounds.Centre());
    if (!draw.Look->IsSeeThrough()) {
        solid_.emplace(distance + Length(bounds.Size()) / 2, std::move(draw));
    } else if (draw.Look->Tint.a * draw.Wash.a > 0) {
        seeThrough_.emplace(std::pair(order, -distance), std::move(draw));
    }
}

void CameraPass::AddToWorld(const TriangleBatch& batch, const Mat4& toWorld, int layer, int order) {
    if (!camera_.Layers.Contains(layer)) return;
    BatchDraw draw = BatchDraw::From(batch, toWorld, batch.DepthTested);
    Bounds bounds;
    for (const BatchDraw::Vertex& vertex : draw.Vertices) bounds.Add(vertex.Position);
    if (frustum_.Touches(bounds)) seeThrough_.emplace(std::pair(order, -DistanceTo(Vec3(toWorld[3]))), std::move(draw));
}

float CameraPass::DistanceTo(Vec3 point) const {
    return Dot(point - camera_.Owner().Position(), camera_.Owner().Forward());
}

void CameraPass::PaintGradient(Painter& painter) const {
    const Color bottom = camera_.Background, top = *camera_.BackgroundTop;
    TriangleBatch sky;
    sky.AddQuad({{-1, -1, 1}, {}, bottom}, {{-1, 1, 1}, {}, top}, {{1, 1, 1}, {}, top}, {{1, -1, 1}, {}, bottom});
    painter.Look({camera_.PixelRect()});
    painter.Draw(BatchDraw::From(sky, Mat4(1), true));
}

void CameraPass::Paint(Painter& painter) const {
    const Node& eye = camera_.Owner();
    const Viewpoint viewpoint{camera_.PixelRect(), camera_.ProjectionMatrix() * camera_.ViewMatrix(),
                              camera_.Orthographic ? Vec4(-eye.Forward(), 0) : Vec4(eye.Position(), 1),
                              Lighting::For(camera_)};
    painter.Look(viewpoint);
    if (camera_.Clear == CameraClear::Background) painter.Clear(camera_.Background);
    if (camera_.Clear == CameraClear::Depth) painter.Clear(std::nullopt);

    for (const auto& [distance, draw] : solid_) painter.Draw(draw);
    if (camera_.Clear == CameraClear::Background && camera_.BackgroundTop) {
        PaintGradient(painter);
        painter.Look(viewpoint);
    }
    for (const auto& [place, item] : seeThrough_) std::visit([&](const auto& draw) { painter.Draw(draw); }, item);
    onTop_.Paint(painter, viewpoint.Area);
}

}  // namespace hoplark
