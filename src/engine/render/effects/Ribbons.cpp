/*
 * Turns rows of points into bands of quads that face the camera. A line hands over its given
 * points as one row. A trail gathers points in `Advance` as its node moves, drops those that are
 * too old, and in `Draw` splits the rest into strokes. Both end in `DrawThrough`, which sets
 * width, colour and picture by the distance along the row.
 */
#include "engine/render/effects/Ribbons.h"

#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Ribbon::Describe(Schema<Ribbon>& type) {
    type.Field("StartWidth", &Ribbon::StartWidth)
        .Field("EndWidth", &Ribbon::EndWidth)
        .Field("StartColor", &Ribbon::StartColor)
        .Field("EndColor", &Ribbon::EndColor)
        .Field("Picture", &Ribbon::Picture)
        .Field("Additive", &Ribbon::Additive)
        .Field("Order", &Ribbon::Order);
}

void Ribbon::DrawThrough(std::vector<Vec3> points, CameraQueue& queue) const {
    // Equal neighbours have no direction between them. Once they are gone, two or more points also
    // have a length above 0, by which `part` is divided.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2) return;
    std::vector<float> reached{0};
    // Length of the path up to each point. Steps of 1 and 3 give 0, 1 and 4, so the middle point
    // lies at a quarter of the band, not at half.
    for (size_t i = 1; i < points.size(); ++i) reached.push_back(reached.back() + Distance(points[i - 1], points[i]));

    const Node& eye = queue.View().Owner();
    const auto edge = [&](size_t i, float side) {
        // Runs from the previous point to the next, or to the only neighbour at an end. Both quads
        // that meet at a point thus get the same edge, and the band has no gaps at bends.
        const Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        // An orthographic camera looks along the same direction everywhere; a perspective one sees
        // each point along its own line.
        const Vec3 sight = queue.View().Orthographic ? eye.Forward() : points[i] - eye.Position();
        const float part = reached[i] / reached.back();
        const Vec3 across = Normalized(Cross(Normalized(sight), Normalized(along))) * Lerp(StartWidth, EndWidth, part);
        return BatchVertex{
            points[i] - points[0] + across * (side - 0.5f), {part, side}, Lerp(StartColor, EndColor, part)};
    };
    TriangleBatch batch{.Picture = Picture, .Additive = Additive};
    for (size_t i = 1; i < points.size(); ++i) batch.AddQuad(edge(i - 1, 0), edge(i - 1, 1), edge(i, 1), edge(i, 0));
    queue.AddToWorld(batch, Compose(points[0], kNoRotation, Vec3(1)), Owner().Layer(), Order);
}

void LineRenderer::Describe(Schema<LineRenderer>& type) {
    type.Base<Ribbon>().Field("Points", &LineRenderer::Points).Field("Local", &LineRenderer::Local);
}

void LineRenderer::Draw(CameraQueue& queue) {
    std::vector<Vec3> points;
    for (const Vec3& point : Points) points.push_back(Local ? Owner().PointToWorld(point) : point);
    DrawThrough(std::move(points), queue);
}

void TrailRenderer::Describe(Schema<TrailRenderer>& type) {
    type.Base<Ribbon>()
        .Field("Lifetime", &TrailRenderer::Lifetime)
        .Field("Spacing", &TrailRenderer::Spacing)
        .Field("Emitting", &TrailRenderer::Emitting)
        .Field("Paused", &TrailRenderer::Paused)
        .Action("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Shift(Vec3 offset) {
    for (Point& point : points_) point.Position += offset;
}

void TrailRenderer::Advance(float seconds) {
    if (Paused) return;
    for (Point& point : points_) point.Age += seconds;
    std::erase_if(points_, [&](const Point& point) { return point.Age > Lifetime; });

    // On the first step after a break the point is left however near it is, and marked as a
    // beginning, so that no band spans the gap. A pause returns before this and does not count as
    // a break.
    const bool resumed = !std::exchange(wasEmitting_, Emitting);
    const Vec3 here = Owner().Position();
    if (Emitting && (resumed || points_.empty() || Distance(points_.back().Position, here) >= Spacing)) {
        points_.push_back({here, 0, resumed});
    }
}

void TrailRenderer::Draw(CameraQueue& queue) {
    std::vector<Vec3> stroke;
    // The last point left behind may lag by almost `Spacing`, so the band is led up to the node
    // itself. Until `Advance` has noted that emitting resumed, this is held back, or it would join
    // the node to the old stroke.
    if (Emitting && wasEmitting_ && !Paused) stroke.push_back(Owner().Position());
    // Goes from the newest point to the oldest, as the ribbon starts at the node. If A and C begin
    // strokes in A, B, C, D, the bands are node-D-C and B-A.
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        stroke.push_back(point->Position);
        if (point->BeginsStroke) DrawThrough(std::exchange(stroke, {}), queue);
    }
    // Draws the stroke whose beginning has already expired. With fewer than two points nothing is
    // drawn.
    DrawThrough(std::move(stroke), queue);
}

}  // namespace hoplark
