/*
 * Turns the shapes of a model's document into a flat list of placed parts. `ReadList` reads each
 * item as one shape or, by calling itself, as a group or another model, then applies the item's
 * own keys to all the parts that came of it. Inner items are finished before those round them, so
 * a colour or material given closest to a shape wins, while deformations and placements pile up
 * from the inside out.
 */
#include "engine/mesh/ModelPart.h"

#include "engine/content/Expand.h"
#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

using Parts = std::vector<ModelPart>;

// Plain groups count as levels too, not just included models.
constexpr int kDeepestNesting = 24;

/// Tells how far along an axis a point lies, from 0 at one end of some parts to 1 at the other.
class Ruler {
public:
    Ruler(const Parts& parts, const Value& axis, int fallback) : axis_(axis ? ReadAxis(axis) : fallback) {
        // The extent is taken once, before any point moves, so a deformation measures every point
        // against the original shape. It spans all the parts together, which makes a gradient or
        // bend run across a whole group.
        for (const ModelPart& part : parts) extent_.Add(part.Faces.Extent());
    }

    float operator()(Vec3 point) const {
        const float length = extent_.Size()[axis_];
        return length > 0 ? (point[axis_] - extent_.Min[axis_]) / length : 0;
    }

private:
    int axis_;
    Bounds extent_;
};

void Deform(Parts& parts, const std::function<Vec3(Vec3)>& map) {
    for (ModelPart& part : parts) part.Faces.Deform(map);
}

void Transform(ModelPart& part, const Mat4& matrix) {
    part.Faces.Transform(matrix);
    // Multiplying on the left applies the newest placement last. Deformations are not recorded
    // here, as a matrix cannot express them.
    part.Placement = matrix * part.Placement;
}

void Paint(Parts& parts, const Value& colour) {
    if (colour.IsMap()) colour.AllowOnly({"from", "to", "along"});
    const Color from = Read<Color>(colour.IsMap() ? colour.Require("from") : colour);
    const Color to = colour.IsMap() ? Read<Color>(colour.Require("to")) : from;
    const Ruler along(parts, colour.IsMap() ? colour["along"] : Value(), 1);
    for (ModelPart& part : parts) {
        // An inner item has painted this part already.
        if (!part.Colors.empty()) continue;
        for (const auto& vertex : part.Faces.Vertices) part.Colors.push_back(Lerp(from, to, along(vertex.Position)));
    }
}

void MapPicture(Parts& parts, const Rect& area) {
    for (ModelPart& part : parts) {
        for (auto& vertex : part.Faces.Vertices) vertex.Uv = area.Min() + vertex.Uv * area.Size();
    }
}

void Taper(Parts& parts, Vec2 top) {
    const Ruler height(parts, {}, 1);
    Deform(parts, [&](Vec3 point) {
        // The factor runs from 1 at the bottom to `top`: with 0.5, halfway up gives 0.75. Points
        // shrink towards the line x = z = 0, not towards the parts' own centre.
        const Vec2 width = glm::mix(Vec2(1), top, height(point));
        return point * Vec3(width.x, 1, width.y);
    });
}

void Bend(Parts& parts, const Value& bend) {
    bend.AllowOnly({"along", "ends", "tip"});
    const Ruler along(parts, bend["along"], 0);
    const Vec3 ends = Read<Vec3>(bend["ends"]), tip = Read<Vec3>(bend["tip"]);
    Deform(parts, [&](Vec3 point) {
        // `ends` acts fully at both ends and not in the middle, `tip` only towards the far end.
        // Three quarters along, they weigh 0.25 and 0.5625.
        const float fromStart = along(point), fromMiddle = 2 * fromStart - 1;
        return point + ends * (fromMiddle * fromMiddle) + tip * (fromStart * fromStart);
    });
}

/// Lays what was drawn on the plane z = 0 over the +z side of a ball with these radii.
void LayOnto(Parts& parts, Vec3 radii) {
    Deform(parts, [radii](Vec3 point) {
        const Vec2 across = Vec2(point) / Vec2(radii);
        // Points outside the ball's outline would have a negative root; the clamp leaves them
        // where they are.
        return point + kForward * (radii.z * std::sqrt(std::max(0.f, 1 - Dot(across, across))));
    });
}

void AddMirrorImages(Parts& parts, int axis) {
    Vec3 flip(1);
    flip[axis] = -1;
    // Loops over a copy, since the list grows meanwhile. A second axis mirrors the first one's
    // images too, so two axes make four parts of one.
    for (ModelPart image : Parts(parts)) {
        Transform(image, Compose(Vec3(0), kNoRotation, flip));
        // Only a flip in x swaps left and right, and a second such flip swaps them back.
        image.SwapsSides ^= axis == 0;
        parts.push_back(std::move(image));
    }
}

/// What a part has not said for itself, it takes from the item round it.
void Inherit(ModelPart& part, const Value& item) {
    for (const auto& [setting, key] : {std::pair(&part.Material, "material"),
                                       {&part.Tint, "tint"},
                                       {&part.Shaded, "shaded"},
                                       {&part.Hidden, "hidden"},
                                       {&part.Bone, "bone"},
                                       {&part.Blend, "blend"}}) {
        if (!*setting) *setting = item[key];
    }
}

// The order matters. Colours are measured on the shape before it is deformed, and deformations
// work in the item's own space before it is placed. Mirroring comes last, about the origin of the
// surrounding group, so an item moved to x = 2 gets its image at x = -2.
void ApplyCommonKeys(Parts& parts, const Value& item) {
    if (item["colour"]) Paint(parts, item["colour"]);
    if (item["uv"]) MapPicture(parts, Read<Rect>(item["uv"]));
    if (item["taper"]) Taper(parts, Read<Vec2>(item["taper"]));
    if (item["bend"]) Bend(parts, item["bend"]);
    if (item["onto"]) LayOnto(parts, Read<Vec3>(item["onto"]));

    const Mat4 placement = ReadPlacement(item);
    for (ModelPart& part : parts) {
        Inherit(part, item);
        Transform(part, placement);
        if (!Read<bool>(item["twoSided"])) continue;
        part.Faces.AddBackFaces();
        // Repeats the colours to go with the back faces' vertices. The copy is needed because a
        // vector cannot insert a range of itself.
        const std::vector<Color> front = part.Colors;
        part.Colors.insert(part.Colors.end(), front.begin(), front.end());
    }
    if (!item["mirror"]) return;
    for (const Value& axis : item["mirror"].OneOrMany()) AddMirrorImages(parts, ReadAxis(axis));
}

Value ShapesWithin(const Value& item) {
    if (item["shapes"]) return item["shapes"];
    const Value source = item.WithMembers({{"use", item["model"]}, {"with", item["with"]}});
    return Content::Current().Resolve(source, "models", "model").Require("shapes");
}

Parts ReadList(const Value& shapes, std::string_view morph, int depth) {
    if (depth > kDeepestNesting) shapes.Fail("a model includes itself");
    Parts all;
    for (const Value& written : shapes.Items()) {
        const Value item = Merge(written, written["morph"][morph]);
        Parts parts;
        if (std::optional<Shape> shape = ReadShape(item)) {
            ModelPart& part = parts.emplace_back(ModelPart{std::move(*shape)});
            // Taken before any key of the item applies, so the box is in the space that
            // `Placement` starts from.
            part.Block = part.Faces.Extent();
        } else {
            parts = ReadList(ShapesWithin(item), morph, depth + 1);
        }
        ApplyCommonKeys(parts, item);
        all.insert(all.end(), std::move_iterator(parts.begin()), std::move_iterator(parts.end()));
    }
    return all;
}

}  // namespace

std::vector<ModelPart> ReadParts(const Value& shapes, std::string_view morph) {
    return ReadList(shapes, morph, 0);
}

}  // namespace hoplark
