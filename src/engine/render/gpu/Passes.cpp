/*
 * Gathers what one camera shows, then paints it in an order that gives the right picture. The
 * CameraPass constructor collects merged scenery and mesh renderers, batches arrive through
 * AddToWorld and AddOnTop, and the multimaps sort them as they come. Paint draws solid things
 * first, then the gradient where nothing solid stands, then see-through things, and the overlay
 * last. Copies are joined only at painting, through DrawJoined.
 */
#include "engine/render/gpu/Passes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MergedScenery.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

/// Whether a draw may join others: an unposed copy of a small model.
bool Joinable(const MeshDraw& draw) {
    return !draw.Pose && draw.Model->Positions.size() <= CameraPass::kJoinedVertices;
}

/// Draws that may be joined without changing the picture: the same part of the same model, look and wash.
bool Alike(const MeshDraw& a, const MeshDraw& b) {
    return a.Model == b.Model && a.SubMeshIndex == b.SubMeshIndex && a.Look == b.Look && a.Wash == b.Wash;
}

/// The copies as one mesh in the world's space, or the only one as it is.
void DrawJoined(Painter& painter, const std::vector<const MeshDraw*>& copies) {
    if (copies.empty()) return;
    // A lone draw keeps its mesh, whose copy on the chip can be used again. A joined mesh is built
    // anew here and has to be sent.
    if (copies.size() == 1) return painter.Draw(*copies.front());
    std::vector<Mesh::Piece> pieces;
    pieces.reserve(copies.size());
    for (const MeshDraw* copy : copies) pieces.push_back({copy->Model.get(), copy->ToWorld, copy->SubMeshIndex});
    const MeshDraw& first = *copies.front();
    painter.Draw(
        {.Model = std::make_shared<Mesh>(Mesh::Combine(pieces, true)), .Look = first.Look, .Wash = first.Wash});
}

}  // namespace

void OverlayPass::Add(const TriangleBatch& batch, int order) {
    // Equal orders keep the sequence in which they were added, as a multimap puts a new equal key
    // last.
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
        // Merged renderers were gathered with the chunks above and would otherwise appear twice.
        if (!renderer->IsMerged() && camera.Layers.Contains(renderer->Owner().Layer())) AddRenderer(*renderer);
    }
}

void CameraPass::AddRenderer(MeshRenderer& renderer) {
    const Bounds bounds = renderer.WorldBounds();
    if (!frustum_.Touches(bounds)) return;

    MeshDraw draw{.Model = renderer.Model, .Wash = renderer.Tint};
    // The far model is chosen before the pose, which is worked out for whichever model is drawn.
    // Without a far version the full one stays.
    if (LooksSmall(bounds, renderer.Model->FarShare())) {
        if (Asset<Mesh> far = renderer.Model->Far()) draw.Model = std::move(far);
    }
    if (const auto* skinned = renderer.As<SkinnedMeshRenderer>()) {
        // The pose is computed once and shared by the sub-meshes. ToWorld stays the identity, so
        // the pose must already be in world space.
        draw.Pose = std::make_shared<SkinnedMeshRenderer::Pose>(skinned->CurrentPose(*draw.Model));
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
        // The key is the centre's distance plus half the diagonal: a crate at 10 with diagonal 2
        // gets 11, a floor at 8 with diagonal 40 gets 28 and comes later.
        solid_.emplace(distance + Length(bounds.Size()) / 2, std::move(draw));
    } else if (draw.Look->Tint.a * draw.Wash.a > 0) {
        // Order decides first, then the greater distance: (0, -20) is painted before (0, -5), and
        // both before an order of 1.
        seeThrough_.emplace(std::pair(order, -distance), std::move(draw));
    }
}

void CameraPass::AddToWorld(const TriangleBatch& batch, const Mat4& toWorld, int layer, int order) {
    if (!camera_.Layers.Contains(layer)) return;
    BatchDraw draw = BatchDraw::From(batch, toWorld, batch.DepthTested);
    Bounds bounds;
    for (const BatchDraw::Vertex& vertex : draw.Vertices) bounds.Add(vertex.Position);
    // Distance is taken from the transform's origin, so batches with the same matrix and order
    // keep the sequence they were added in.
    if (frustum_.Touches(bounds)) seeThrough_.emplace(std::pair(order, -DistanceTo(Vec3(toWorld[3]))), std::move(draw));
}

bool CameraPass::LooksSmall(const Bounds& bounds, float share) const {
    float seen = 2 * camera_.OrthographicSize;
    if (!camera_.Orthographic) {
        const float distance = DistanceTo(bounds.Centre());
        if (distance <= 0) return false;
        // At 60 degrees and a distance of 10 the view is about 11.5 high, so a share of 0.1 calls
        // a diagonal under 1.15 small.
        seen = 2 * distance * std::tan(glm::radians(camera_.FieldOfView) / 2);
    }
    return Length(bounds.Size()) < share * seen;
}

float CameraPass::DistanceTo(Vec3 point) const {
    return Dot(point - camera_.Owner().Position(), camera_.Owner().Forward());
}

void CameraPass::PaintGradient(Painter& painter) const {
    const Color bottom = camera_.Background, top = *camera_.BackgroundTop;
    TriangleBatch sky;
    // These corners are clip coordinates at the far depth of 1, so the depth test lets the
    // gradient through only where the depth is still 1.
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

    PaintSolid(painter);
    if (camera_.Clear == CameraClear::Background && camera_.BackgroundTop) {
        PaintGradient(painter);
        // The gradient was painted with a plain viewpoint; this flushes it and then restores the
        // camera's own.
        painter.Look(viewpoint);
    }
    PaintSeeThrough(painter);
    onTop_.Paint(painter, viewpoint.Area);
}

void CameraPass::PaintSolid(Painter& painter) const {
    // Solid things hide one another by depth alone, so copies join wherever they stand, at the place of the nearest.
    std::vector<std::vector<const MeshDraw*>> groups;
    // Groups are named by index because the vector may move them as it grows.
    std::vector<std::variant<const MeshDraw*, size_t>> order;
    for (const auto& entry : solid_) {
        const MeshDraw& draw = entry.second;  // not bound as a pair: the lambda below captures it
        if (!Joinable(draw)) {
            order.emplace_back(&draw);
            continue;
        }
        const auto group = std::ranges::find_if(groups, [&](const auto& copies) { return Alike(*copies[0], draw); });
        if (group != groups.end()) {
            group->push_back(&draw);
        } else {
            order.emplace_back(groups.size());
            groups.push_back({&draw});
        }
    }
    for (const auto& item : order) {
        if (const auto* draw = std::get_if<const MeshDraw*>(&item)) {
            painter.Draw(**draw);
        } else {
            DrawJoined(painter, groups[std::get<size_t>(item)]);
        }
    }
}

void CameraPass::PaintSeeThrough(Painter& painter) const {
    // Blending depends on the order, so only copies that follow one another join.
    std::vector<const MeshDraw*> run;
    for (const auto& [place, item] : seeThrough_) {
        const auto* draw = std::get_if<MeshDraw>(&item);
        if (draw && Joinable(*draw) && (run.empty() || Alike(*run[0], *draw))) {
            run.push_back(draw);
            continue;
        }
        // Anything that cannot join ends the run, which must be painted before it. With A, A, B
        // the two A's join and B starts a new run.
        DrawJoined(painter, std::exchange(run, {}));
        if (draw && Joinable(*draw)) {
            run.push_back(draw);
        } else {
            std::visit([&](const auto& each) { painter.Draw(each); }, item);
        }
    }
    DrawJoined(painter, run);
}

}  // namespace hoplark
