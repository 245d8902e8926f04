/*
 * Reads places from content, as names or numbers. A spot goes through the anchors' reader and must
 * come out as a single point, so both know the same names; forms not handled here go to the float
 * reader.
 */
#include "engine/ui/layout/PlacementCodecs.h"

namespace hoplark {
namespace {

Anchors ReadNamed(const Value& value) {
    const std::string name = Strings::Lower(value.Text());
    if (name == "fill") return {Vec2(0), Vec2(1)};
    // Caught before the split below, which knows no word x or y.
    if (name == "fill-x") return {{0, 0.5f}, {1, 0.5f}};
    if (name == "fill-y") return {{0.5f, 0}, {0.5f, 1}};

    const bool fills = name.starts_with("fill-");
    // Each side word pins one axis: fill-top starts from the whole parent and ends as (0, 1) to
    // (1, 1), while top-right starts from the centre and ends at (1, 1).
    Anchors anchors = fills ? Anchors{Vec2(0), Vec2(1)} : Anchors();
    for (const std::string& word : Strings::Split(fills ? name.substr(name.find('-') + 1) : name, '-')) {
        if (word == "left" || word == "right") {
            anchors.Min.x = anchors.Max.x = word == "right";
        } else if (word == "bottom" || word == "top") {
            anchors.Min.y = anchors.Max.y = word == "top";
        } else if (word != "centre" && word != "center") {
            value.Fail(fmt::format("unknown place '{}'", value.Text()));
        }
    }
    return anchors;
}

}  // namespace

void Codec<Anchors>::Read(const Value& value, Anchors& into, const ReadContext& context) {
    if (value.IsScalar()) {
        into = ReadNamed(value);
    } else if (value.Items().size() == 2) {
        into.Min = into.Max = hoplark::Read<Vec2>(value);
    } else {
        FloatsCodec::Read(value, into, context);
    }
}

void Codec<Spot>::Read(const Value& value, Spot& into, const ReadContext&) {
    const auto anchors = hoplark::Read<Anchors>(value);
    if (anchors.Min != anchors.Max) value.Fail(value.Dump() + " is not a single point");
    into = {anchors.Min.x, anchors.Min.y};
}

void Codec<Insets>::Read(const Value& value, Insets& into, const ReadContext& context) {
    if (!value.IsList() || value.Items().size() != 2) return FloatsCodec::Read(value, into, context);
    const Vec2 both = hoplark::Read<Vec2>(value);
    // [8, 4] gives 8 left and right, 4 top and bottom.
    into = {both.x, both.y, both.x, both.y};
}

}  // namespace hoplark
