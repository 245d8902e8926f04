/*
 * Turns one item of a model description into a meshed Shape. ReadShape finds the item's kind in
 * kKinds, rejects keys that neither the kind nor the common list knows, and calls the kind's
 * maker. The makers read sizes through Positive and step counts through Count, so bad input fails
 * at the value that caused it, then hand over to the surface builders. Round solids are drawn as a
 * profile that Spin turns about the axis.
 */
#include "engine/mesh/ShapeReader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/mesh/shapes/Lettering.h"
#include "engine/mesh/shapes/Solids.h"
#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

constexpr int kDefaultSides = 12;
constexpr int kMostSteps = 256;
constexpr float kLetterTolerance = 0.024f;  ///< at detail 1, in heights of a capital
constexpr float kCylinderRoundness = 0.6f;
constexpr const char* kSignFont = "Quicksand-Bold";

// Limits what is read to `least` up to kMostSteps, so that a mistyped number cannot ask for an
// enormous mesh. The makers rely on this for counts that they or the builders divide by.
int Count(const Value& value, int fallback, int least = 1) {
    const int count = Read<int>(value, fallback);
    if (count < least || count > kMostSteps) value.Fail(fmt::format("expected {} to {}", least, kMostSteps));
    return count;
}

template <class Point>
std::vector<Point> Points(const Value& list, size_t least) {
    if (list.Items().size() < least) list.Fail(fmt::format("expected at least {} points", least));
    return Read<std::vector<Point>>(list);
}

template <class V>
V Positive(const Value& value) {
    const V size = Read<V>(value);
    // The comparison works for numbers and vectors alike: one component that is 0 or negative
    // makes the minimum differ from the smallest normal float, and the whole size fails.
    if (glm::min(size, V(std::numeric_limits<float>::min())) != V(std::numeric_limits<float>::min())) {
        value.Fail("a size must be above 0");
    }
    return size;
}

int Sides(const Value& item) {
    return Count(item["detail"], kDefaultSides, 3);
}

Surface Spin(const Value& item, const Profile& profile) {
    return MakeLathe(profile, Sides(item), Read<Vec2>(item["sweep"], {-180, 180}));
}

Shape Box(const Value& item) {
    return {MakeBox(Positive<Vec3>(item["box"]), Read<float>(item["round"]), Count(item["detail"], 1)), 0.f};
}

Shape Sphere(const Value& item) {
    const Vec2 arc = Read<Vec2>(item["arc"], {-90, 90});
    // Rings follow the share of the arc: 12 sides over the full 180 degrees give 6.75, rounded to
    // 7, and a dome of 90 degrees gets 3. A narrow arc still gets 2.
    const int rings = std::max(2, RoundToInt(static_cast<float>(Sides(item)) * (arc.y - arc.x) / 320));
    Profile profile;
    AddArc(profile, Vec2(0), 1, arc, Count(item["rings"], rings));
    Surface ball = Spin(item, profile);
    // The ball is made with radius 1 and stretched afterwards, so the three numbers are radii
    // along the axes and may differ.
    ball.Transform(Compose(Vec3(0), kNoRotation, Positive<Vec3>(item["sphere"])));
    return {std::move(ball), 1.f};
}

Shape Capsule(const Value& item) {
    const Vec2 size = Positive<Vec2>(item["capsule"]);
    // The size is a radius and a full height. 0.5 and 2 put the centres of the round ends 0.5
    // above and below the middle. A height below twice the radius brings both centres to 0, which
    // leaves a ball of that radius, taller than the height asked for.
    const float reach = std::max(0.f, size.y / 2 - size.x);
    const int steps = std::max(2, Sides(item) / 4);
    Profile profile;
    AddArc(profile, {0, -reach}, size.x, {-90, 0}, steps);
    AddArc(profile, {0, reach}, size.x, {0, 90}, steps);
    return {Spin(item, profile), 1.f};
}

Shape Cylinder(const Value& item) {
    const Vec2 size = Positive<Vec2>(item["cylinder"]);
    // The rounding can use up neither the radius nor half the height: at radius 1, height 0.5 and
    // round 0.4 it is cut to 0.25, and the two arcs meet halfway up.
    const float half = size.y / 2, rounding = std::min({Read<float>(item["round"]), size.x, half});
    // The profile starts and ends on the axis, with normals straight down and up, so that spinning
    // it closes both ends with flat caps.
    Profile profile{{{0, -half}, {0, -1}}};
    AddArc(profile, {size.x - rounding, rounding - half}, rounding, {-90, 0}, Count(item["rings"], 1));
    AddArc(profile, {size.x - rounding, half - rounding}, rounding, {0, 90}, Count(item["rings"], 1));
    profile.push_back({{0, half}, {0, 1}});
    return {Spin(item, profile), kCylinderRoundness};
}

Shape Cone(const Value& item) {
    const Vec2 size = Positive<Vec2>(item["cone"]);
    // No roundness is given, here or for other kinds that fill their bounds poorly, which keeps
    // them from shading their neighbours as boxes.
    return {Spin(item, ProfileThrough({{0, -size.y / 2}, {size.x, -size.y / 2}, {0, size.y / 2}}))};
}

Shape Torus(const Value& item) {
    const Vec2 radii = Positive<Vec2>(item["torus"]);
    Profile profile;
    AddArc(profile, {radii.x, 0}, radii.y, {-180, 180}, Count(item["rings"], 6, 3));
    return {Spin(item, profile)};
}

Shape Lathe(const Value& item) {
    std::vector<Vec4> line;
    // The points are widened to four components because SmoothPath is shared with Tube, which
    // keeps a radius in the last one.
    for (const Vec2& point : Points<Vec2>(item["lathe"], 2)) line.emplace_back(point, 0, 0);
    line = SmoothPath(line, Count(item["smooth"], 1));
    return {Spin(item, ProfileThrough({line.begin(), line.end()})), kCylinderRoundness};
}

Shape Tube(const Value& item) {
    const std::vector<Vec3> points = Points<Vec3>(item["tube"], 2);
    const std::vector<Value> radii = item.Require("radius").OneOrMany();
    if (radii.size() != 1 && radii.size() != points.size()) item["radius"].Fail("expected one radius, or one a point");
    std::vector<Vec4> path;
    // The path's size is the index of the point about to be added. With a single radius the
    // remainder is 0 each time, so that every point gets it; otherwise each point gets its own.
    for (const Vec3& point : points) path.emplace_back(point, Positive<float>(radii[path.size() % radii.size()]));
    return {
        MakeTube(SmoothPath(path, Count(item["smooth"], 1)), Count(item["detail"], 6, 3), Count(item["caps"], 2, 0))};
}

Shape Sheet(const Value& item) {
    const glm::ivec2 cells = glm::round(Read<Vec2>(item["cells"], Vec2(1)));
    if (glm::clamp(cells, 1, kMostSteps) != cells) item["cells"].Fail(fmt::format("expected 1 to {}", kMostSteps));
    return {MakeSheet(Positive<Vec2>(item["sheet"]), cells)};
}

Extrusion ReadExtrusion(const Value& item) {
    return {Read<float>(item["depth"]), Read<float>(item["bevel"]), Read<bool>(item["back"], true)};
}

Shape Cutout(const Value& item) {
    const auto contour = [&](const Value& points) {
        const Contour corners = Points<Vec2>(points, 3);
        // Sharp corners come from leaving `round` out, since a `round` of 0 fails in Positive.
        return item["round"] ? RoundCorners(corners, Positive<float>(item["round"]), Count(item["detail"], 3))
                             : corners;
    };
    Outline outline{contour(item["outline"])};
    for (const Value& hole : item["holes"].Items()) outline.Holes.push_back(contour(hole));
    return {Extrude({outline}, ReadExtrusion(item))};
}

Shape Text(const Value& item) {
    const Value font = item["font"] ? item["font"] : item.WithText(kSignFont);
    // The default detail of 2 halves the tolerance to 0.012 of a capital's height, and 4 brings it
    // to 0.006.
    const float tolerance = kLetterTolerance / static_cast<float>(Count(item["detail"], 2));
    std::vector<Outline> letters =
        Content::Current().Get<Lettering>(font)->Write(item["text"], tolerance, Read<float>(item["spacing"]));

    // The letters come centred with capitals 1 high, so twice the furthest x is the width at that
    // height.
    float height = item["height"] ? Positive<float>(item["height"]) : 1, width = 0;
    for (const Outline& letter : letters) {
        for (const Vec2& point : letter.Edge) width = std::max(width, 2 * std::abs(point.x));
    }
    // `fit` only ever shrinks the text: a width of 5 at height 0.5 would take 2.5, so a fit of 2
    // lowers the height to 0.4. Text without outlines has width 0, and the division gives
    // infinity, which leaves the height alone.
    if (item["fit"]) height = std::min(height, Positive<float>(item["fit"]) / width);

    Extrusion extrusion = ReadExtrusion(item);
    // The whole solid is scaled by the height below, so depth and bevel are divided by it first
    // and end up as written.
    extrusion.Depth /= height;
    extrusion.Bevel /= height;
    Surface text = Extrude(std::move(letters), extrusion);
    text.Transform(Compose(Vec3(0), kNoRotation, Vec3(height)));
    return {std::move(text)};
}

// One row of the table of shapes. `Make` is null for items that hold other items and have no mesh
// of their own. `text` fills all eight places of `Keys`, so a ninth key needs a larger array.
struct Kind {
    std::string_view Name;
    Shape (*Make)(const Value& item);
    std::array<std::string_view, 8> Keys;
};

constexpr Kind kKinds[] = {
    {"box", Box, {"round", "detail"}},
    {"sphere", Sphere, {"detail", "rings", "arc", "sweep"}},
    {"capsule", Capsule, {"detail", "sweep"}},
    {"cylinder", Cylinder, {"round", "detail", "rings", "sweep"}},
    {"cone", Cone, {"detail", "sweep"}},
    {"torus", Torus, {"detail", "rings", "sweep"}},
    {"lathe", Lathe, {"detail", "smooth", "sweep"}},
    {"tube", Tube, {"radius", "detail", "smooth", "caps"}},
    {"sheet", Sheet, {"cells"}},
    {"outline", Cutout, {"holes", "round", "detail", "depth", "bevel", "back"}},
    {"text", Text, {"font", "height", "fit", "spacing", "detail", "depth", "bevel", "back"}},
    {"shapes", nullptr, {}},
    {"model", nullptr, {"with"}},
};

constexpr std::string_view kCommonKeys[] = {"at",     "turn",   "scale",    "mirror", "taper",    "bend",
                                            "onto",   "colour", "tint",     "uv",     "material", "shaded",
                                            "hidden", "bone",   "twoSided", "blend",  "morph"};

}  // namespace

std::optional<Shape> ReadShape(const Value& item) {
    // The first row whose name the item has decides. If an item names two kinds, the second is not
    // among the first one's keys and fails below as unknown.
    const auto kind =
        std::ranges::find_if(kKinds, [&](const Kind& each) { return static_cast<bool>(item[each.Name]); });
    if (kind == std::end(kKinds)) item.Fail(fmt::format("{} is no known shape", item.Dump()));
    for (const auto& [key, value] : item.Members()) {
        if (key != kind->Name && !std::ranges::count(kind->Keys, key) && !std::ranges::count(kCommonKeys, key)) {
            (value ? value : item).Fail(fmt::format("unknown key '{}' for '{}'", key, kind->Name));
        }
    }
    return kind->Make ? std::optional(kind->Make(item)) : std::nullopt;
}

int ReadAxis(const Value& axis) {
    const std::string& name = axis.Text();
    if (name != "x" && name != "y" && name != "z") axis.Fail(fmt::format("unknown axis '{}'", name));
    return name[0] - 'x';
}

Mat4 ReadPlacement(const Value& item) {
    // A missing scale has to count as 1, as 0 would flatten everything. Rig places its joints with
    // this too, so shapes and skeleton nodes read these keys alike.
    return Compose(Read<Vec3>(item["at"]), FromEuler(Read<Vec3>(item["turn"])), Read<Vec3>(item["scale"], Vec3(1)));
}

}  // namespace hoplark
