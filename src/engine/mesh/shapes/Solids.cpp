/*
 * Builds each shape by handing `Surface::AddGrid` a function that works out position, normal and
 * uv for one column and row. Winding is left to `AddTriangle`, as is dropping triangles without
 * area, so rows may shrink to a point and points may be stored twice. Turned shapes take two
 * stages: `AddArc` or `ProfileThrough` makes a profile, then `MakeLathe` spins it. `SmoothPath`
 * likewise returns points in the form that `MakeTube` takes. The side, step and cell counts are
 * divided by and must be at least 1, except `capSteps`, where 0 leaves the tube's ends open.
 */
#include "engine/mesh/shapes/Solids.h"

#include <algorithm>

namespace hoplark {
namespace {

// A bend below this shares one blended normal; from here on the point is stored twice, with a
// normal for each side.
constexpr float kCreaseDegrees = 55;

float Share(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

/// Exact at the quarters, so that the vertices at a pole fall together.
Vec2 OnCircle(float degrees) {
    // In floats the cosine of 90 degrees comes out near -4e-8, which would leave slivers at a
    // pole; such traces become an exact 0.
    const Vec2 point(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
    return glm::mix(point, Vec2(0), glm::lessThan(glm::abs(point), Vec2(1e-6f)));
}

// Each face gets four vertices of its own, so the shading does not blend across the edges.
Surface MakeSharpBox(Vec3 size) {
    Surface box;
    for (const Vec3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        // On the top and bottom, `kUp` would be parallel to the normal and the cross product below
        // would vanish.
        const Vec3 up = normal.y == 0 ? kUp : kForward;
        const Vec3 right = Cross(normal, up);
        box.AddGrid(2, 2, [&](int column, int row) {
            const Vec2 uv(column, row);
            return Surface::Vertex{(normal / 2.f + right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * size, normal, uv};
        });
    }
    return box;
}

// A ring's vertices lie `Radius` from its centre. `Tilt.x` narrows the ring and `Tilt.y` pushes it
// along the tube: {1, 0} is a plain ring, {0, 1} a single point one radius further on.
struct TubeRing {
    Vec3 Centre;
    Quat Frame;  ///< +z runs along the tube
    float Radius;
    Vec2 Tilt{1, 0};  ///< towards the tip of a rounded end
};

std::vector<TubeRing> RingsAlong(const std::vector<Vec4>& path) {
    std::vector<TubeRing> rings;
    Quat frame = kNoRotation;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 before(path[i == 0 ? 0 : i - 1]), here(path[i]), after(path[std::min(i + 1, path.size() - 1)]);
        // Normalizing each segment first makes long and short ones count the same. At either end
        // one difference is zero, so the other segment alone gives the heading.
        const Vec3 heading = Normalized(Normalized(here - before) + Normalized(after - here));
        // Each frame is the last one turned as little as can be, so the tube never twists.
        frame = FromToRotation(frame * kForward, heading) * frame;
        rings.push_back({here, frame, path[i].w});
    }
    return rings;
}

}  // namespace

// Both ends are included, so this adds `steps` + 1 points. Radius 1 about the origin from -90 to
// 90 degrees in 2 steps gives (0, -1), (1, 0) and (0, 1), which a lathe spins into a ball.
void AddArc(Profile& profile, Vec2 centre, float radius, Vec2 degrees, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const Vec2 normal = OnCircle(Lerp(degrees.x, degrees.y, Share(step, steps)));
        profile.push_back({centre + normal * radius, normal});
    }
}

Profile ProfileThrough(const std::vector<Vec2>& points) {
    Profile profile;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 heading = Normalized(points[i] - points[i - 1]);
        // The heading turned a quarter clockwise: going straight up, (0, 1), gives the outward
        // normal (1, 0).
        const Vec2 normal(heading.y, -heading.x);
        // In the first round the profile may still be empty. Later, its last normal is that of the
        // segment before.
        if (i > 1 && Angle(profile.back().Normal, normal) < kCreaseDegrees) {
            profile.back().Normal = Normalized(profile.back().Normal + normal);
        } else {
            profile.push_back({points[i - 1], normal});
        }
        profile.push_back({points[i], normal});
    }
    return profile;
}

Surface MakeLathe(const Profile& profile, int sides, Vec2 sweep) {
    // Distance along the profile, so that v follows length and a picture is not stretched where
    // points lie far apart.
    std::vector<float> travelled{0};
    for (size_t i = 1; i < profile.size(); ++i) {
        travelled.push_back(travelled.back() + Distance(profile[i - 1].At, profile[i].At));
    }
    Surface lathe;
    lathe.AddGrid(sides + 1, static_cast<int>(profile.size()), [&](int side, int row) {
        // The sine goes to x and the cosine to z, so yaw 90 is +x. A sweep of {-180, 180} puts u =
        // 0.5 at yaw 0.
        const Vec2 yaw = OnCircle(Lerp(sweep.x, sweep.y, Share(side, sides)));
        const auto spun = [yaw](Vec2 point) { return Vec3(point.x * yaw.y, point.y, point.x * yaw.x); };
        const Vec2 uv(1 - Share(side, sides), InverseLerp(0, travelled.back(), travelled[row]));
        return Surface::Vertex{spun(profile[row].At), spun(profile[row].Normal), uv};
    });
    return lathe;
}

Surface MakeBox(Vec3 size, float rounding, int steps) {
    // More rounding than half the shortest side would turn the core inside out. Size (2, 4, 6)
    // with rounding 5 gets 1, and a core of (0, 1, 2).
    rounding = std::min({rounding, size.x / 2, size.y / 2, size.z / 2});
    if (rounding <= 0) return MakeSharpBox(size);

    // A ball cut into eighths, which are pulled apart to the corners.
    const Vec3 core = size / 2.f - rounding;
    // With 2 steps each corner takes 3 columns, which makes 13 columns and 6 rows. Column 12 falls
    // on column 0 again and closes the ring.
    const int perCorner = steps + 1, columns = 4 * perCorner + 1, rows = 2 * perCorner;
    Surface box;
    box.AddGrid(columns, rows, [&](int column, int row) {
        const int quarter = column / perCorner % 4, half = row / perCorner;
        const Vec2 yaw = OnCircle(90 * (static_cast<float>(quarter) + Share(column % perCorner, steps)));
        // The last row of the lower half and the first of the upper both have pitch 0. They differ
        // only in their corner, and the band between them forms the upright sides.
        const Vec2 pitch = OnCircle(90 * (static_cast<float>(half - 1) + Share(row % perCorner, steps)));
        const Vec3 normal(pitch.x * yaw.y, pitch.y, pitch.x * yaw.x);
        const Vec3 corner(quarter < 2 ? 1 : -1, half == 1 ? 1 : -1, quarter == 0 || quarter == 3 ? 1 : -1);
        const Vec3 position = corner * core + normal * rounding;
        return Surface::Vertex{position, normal, Vec2(position / size) + 0.5f};
    });
    // In the first and last rows each corner's columns fall together, leaving a rectangular hole
    // at the bottom and the top. One vertex from each corner is enough to close it.
    for (const int first : {0, (rows - 1) * columns}) {
        box.AddTriangle(first, first + perCorner, first + 2 * perCorner);
        box.AddTriangle(first, first + 2 * perCorner, first + 3 * perCorner);
    }
    return box;
}

Surface MakeSheet(Vec2 size, glm::ivec2 cells) {
    Surface sheet;
    sheet.AddGrid(cells.x + 1, cells.y + 1, [&](int column, int row) {
        const Vec2 uv(Share(column, cells.x), Share(row, cells.y));
        const Vec2 place = (uv - 0.5f) * size;
        return Surface::Vertex{{place.x, 0, place.y}, kUp, uv};
    });
    return sheet;
}

Surface MakeTube(const std::vector<Vec4>& path, int sides, int capSteps) {
    std::vector<TubeRing> rings = RingsAlong(path);
    // Each step copies the outermost ring and replaces just its tilt, so a cap keeps the centre,
    // frame and radius of the path's end and sticks out by that radius. The path must not be
    // empty.
    for (int step = 1; step <= capSteps; ++step) {
        TubeRing start = rings.front(), end = rings.back();
        start.Tilt = OnCircle(-90 * Share(step, capSteps));
        end.Tilt = OnCircle(90 * Share(step, capSteps));
        rings.insert(rings.begin(), start);
        rings.push_back(end);
    }
    const int count = static_cast<int>(rings.size());
    Surface tube;
    tube.AddGrid(sides + 1, count, [&](int side, int row) {
        const TubeRing& ring = rings[row];
        // The last column takes the angle of the first, so the seam meets exactly while u still
        // runs on to 1.
        const Vec3 normal = ring.Frame * Vec3(OnCircle(360 * Share(side % sides, sides)) * ring.Tilt.x, ring.Tilt.y);
        return Surface::Vertex{ring.Centre + normal * ring.Radius, normal, {Share(side, sides), Share(row, count - 1)}};
    });
    return tube;
}

std::vector<Vec4> SmoothPath(const std::vector<Vec4>& points, int steps) {
    std::vector<Vec4> curve;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec4 from = points[i], to = points[i + 1], chord = to - from;
        // The slope at an inner point is half the way between its neighbours, the same for both
        // pieces that meet there, so the curve has no kink. The outer ends follow their chord.
        const Vec4 leaving = i > 0 ? (to - points[i - 1]) / 2.f : chord;
        const Vec4 arriving = i + 2 < points.size() ? (points[i + 2] - from) / 2.f : chord;
        // Stops short of `to`, which the next piece adds as its own start. 3 points and 4 steps
        // give 9 points.
        for (int step = 0; step < steps; ++step) {
            const float t = Share(step, steps);
            // The last term is 0 at both ends and bends the chord between them. For x values 0, 1,
            // 4, halfway along the first piece, it gives 0.5 + 0.25 * (0 - 0.5) = 0.375. The
            // radius in w is smoothed the same way.
            curve.push_back(from + chord * t + t * (1 - t) * ((leaving - chord) * (1 - t) - (arriving - chord) * t));
        }
    }
    curve.push_back(points.back());
    return curve;
}

}  // namespace hoplark
