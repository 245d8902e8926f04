/*
 * Turns an image's style and rectangle into one batch of triangles. `MeshImage` first settles the
 * rectangle, then has a picture meshed by its mode or a slab by `MeshSlab`, and last cuts the
 * result down to the fill amount. A straight fill is a single clip, a round one is put together
 * from wedges in `Sector`. Slabs with a straight fill skip the cut and are meshed at their shorter
 * size.
 */
#include "engine/ui/graphics/ImageMesh.h"

namespace hoplark {
namespace {

constexpr int kCornerSteps = 8;
constexpr float kMostTilesASide = 64;

// With y upwards, 0 degrees gives (0, 1) and 90 gives (1, 0).
Vec2 Clockwise(float degreesFromTop) {
    return {std::sin(Radians(degreesFromTop)), std::cos(Radians(degreesFromTop))};
}

Vec2 ShownPixels(const ImageStyle& style) {
    // A mirrored `Uv` has a negative size, hence the `abs`. At least 1, because callers divide by
    // the result.
    return glm::max(style.Picture->Size() * glm::abs(style.Uv.Size()), 1.f);
}

Rect FittedInto(const Rect& area, Vec2 shape) {
    // The tighter side sets the scale: a shape of 200 by 100 in a square of 100 comes out as 100
    // by 50, centred.
    const Vec2 half = shape * std::min(area.width / shape.x, area.height / shape.y) / 2.f;
    return Rect::Between(area.Centre() - half, area.Centre() + half);
}

void AddRounded(TriangleBatch& batch, const ImageStyle& style, const Rect& area, Color tint) {
    // Two corners must fit on the shorter side, so a radius of 30 in 100 by 40 becomes 20.
    const float radius = std::min({style.Radius, area.width / 2, area.height / 2});
    const Rect core = Grown(area, -radius);
    float degrees = 0;
    // Runs clockwise from the top right, in step with `degrees`, so the points follow the outline
    // in order. Each corner adds 9 points, both ends included, which makes 36.
    for (const Spot corner : {Spot{1, 1}, Spot{1, 0}, Spot{0, 0}, Spot{0, 1}}) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            const Vec2 point = corner.In(core) + radius * Clockwise(degrees + 90.f * step / kCornerSteps);
            const Vec2 uv = style.Uv.Min() + (point - area.Min()) / area.Size() * style.Uv.Size();
            batch.Vertices.push_back({Vec3(point, 0), uv, tint});
        }
        degrees += 90;
    }
    // A fan from the first vertex fills the shape because the outline is convex. Indices count
    // from 0, so the batch must come in empty.
    for (uint32_t i = 2; i < batch.Vertices.size(); ++i) batch.Indices.insert(batch.Indices.end(), {0, i - 1, i});
}

void AddSliced(TriangleBatch& batch, const ImageStyle& style, const Rect& area, Color tint) {
    const Vec2 room = area.Size() / glm::max(style.Border.Total(), 1.f);
    // Borders shrink together when the area cannot hold them: 40 pixels of border across a width
    // of 20 get a scale of 0.5, and the middle vanishes.
    const float scale = std::min({style.PixelSize, room.x, room.y});
    const Vec2 low = style.Border.Low(), high = style.Border.High();
    // Keeps the sign of `Uv`, so borders are also taken from the right side of a mirrored picture.
    const Vec2 texel = style.Uv.Size() / ShownPixels(style);
    const Vec2 lines[] = {area.Min(), area.Min() + low * scale, area.Max() - high * scale, area.Max()};
    const Vec2 uvs[] = {style.Uv.Min(), style.Uv.Min() + low * texel, style.Uv.Max() - high * texel, style.Uv.Max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vec2* grid) {
                return Rect::Between({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
            };
            batch.AddRect(cell(lines), cell(uvs), tint);
        }
    }
}

void AddTiled(TriangleBatch& batch, const ImageStyle& style, const Rect& area, Color tint) {
    // Enlarges tiles that are too small, which holds the count to 64 a side however large the
    // area.
    const Vec2 tile = glm::max(ShownPixels(style) * style.PixelSize, area.Size() / kMostTilesASide);
    const glm::ivec2 count(glm::ceil(area.Size() / tile));
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vec2 min = area.Min() + Vec2(column, row) * tile;
            const Rect cell = Rect::Between(min, glm::min(min + tile, area.Max()));
            // A tile cut off by the edge shows only that share of the picture: with tiles of 100
            // across 250, the third is 50 wide and shows half.
            batch.AddRect(cell, Rect::Between(style.Uv.Min(), style.Uv.Min() + cell.Size() / tile * style.Uv.Size()),
                          tint);
        }
    }
}

TriangleBatch MeshPicture(const ImageStyle& style, const Rect& area, Color tint) {
    TriangleBatch batch{style.Picture};
    if (style.Mode == ImageMode::Sliced) {
        AddSliced(batch, style, area, tint);
    } else if (style.Mode == ImageMode::Tiled) {
        AddTiled(batch, style, area, tint);
    } else if (style.Radius > 0) {
        AddRounded(batch, style, area, tint);
    } else {
        batch.AddRect(area, style.Uv, tint);
    }
    return batch;
}

Rect FilledPart(const Rect& area, FillDirection direction, float amount) {
    const bool across = direction == FillDirection::Right || direction == FillDirection::Left;
    const bool backward = direction == FillDirection::Left || direction == FillDirection::Down;
    const Vec2 size = area.Size() * (across ? Vec2(amount, 1) : Vec2(1, amount));
    return backward ? Rect::Between(area.Max() - size, area.Max()) : Rect::Between(area.Min(), area.Min() + size);
}

/// Cuts a quarter turn at most at a time: along its own two edges as axes, such a wedge is a plain rectangle.
TriangleBatch Sector(const TriangleBatch& whole, Vec2 centre, float from, float sweep) {
    constexpr float kThinnest = 0.05f, kFar = 1e9f;
    TriangleBatch sector{whole.Picture, whole.Shading};
    // A sweep of 200 becomes wedges of 90, 90 and 20. A sliver below `kThinnest` is dropped, since
    // its edges are almost parallel and the matrix they form has next to no inverse.
    for (float done = 0; sweep - done > kThinnest; done += 90) {
        const glm::mat2 edges(Clockwise(from + done), Clockwise(from + std::min(done + 90, sweep)));
        const glm::mat2 alongEdges = glm::inverse(edges);
        TriangleBatch wedge = whole;
        for (BatchVertex& vertex : wedge.Vertices)
            vertex.Position = Vec3(alongEdges * (Vec2(vertex.Position) - centre), 0);
        // In these coordinates the wedge is where both are positive, so clipping to a huge
        // rectangle at the origin cuts along its two edges. The loop after it maps the points
        // back.
        wedge.Clip = Rect{0, 0, kFar, kFar};
        wedge = wedge.Clipped();
        for (BatchVertex& vertex : wedge.Vertices) vertex.Position = Vec3(edges * Vec2(vertex.Position) + centre, 0);
        Append(sector, wedge);
    }
    return sector;
}

}  // namespace

TriangleBatch MeshImage(const ImageStyle& style, const Rect& area, Color tint) {
    const float amount = Clamp01(style.FillAmount);
    // Put as a negation so that a NaN amount would end here too. An empty area must not get
    // further, as the meshing divides by its size.
    if (!(amount > 0) || area.width <= 0 || area.height <= 0) return {};
    const bool round = style.Fill == FillDirection::Clockwise || style.Fill == FillDirection::Anticlockwise;
    // A slab gets shorter rather than being cut, so that a bar keeps its round end.
    if (!style.Picture && !round) return MeshSlab(style, FilledPart(area, style.Fill, amount), tint);

    // Fitting comes before filling, so the amount is a share of the picture as shown, not of the
    // space around it.
    const Rect shown = style.Picture && style.KeepAspect ? FittedInto(area, ShownPixels(style)) : area;
    TriangleBatch batch = style.Picture ? MeshPicture(style, shown, tint) : MeshSlab(style, shown, tint);
    if (amount == 1) return batch;
    if (round) {
        const float sweep = 360 * amount;
        // Wedges run clockwise, so an anticlockwise fill starts a sweep early and ends at
        // `FillStart`: a quarter from the top spans -90 to 0 degrees.
        return Sector(batch, shown.Centre(), style.FillStart - (style.Fill == FillDirection::Clockwise ? 0 : sweep),
                      sweep);
    }
    // Clipping the finished mesh uncovers the picture bit by bit, where a smaller rectangle would
    // squeeze it.
    batch.Clip = FilledPart(shown, style.Fill, amount);
    return batch.Clipped();
}

}  // namespace hoplark
