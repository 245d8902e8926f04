/*
 * Reads rows of floats, colours and node paths for the codec templates and words the errors they
 * share; none of it depends on a template parameter, so it is compiled once.
 */
#include "engine/scene/types/Codec.h"

#include <fmt/format.h>

#include "engine/scene/loading/NodePath.h"

namespace hoplark::detail {

void ReadFloats(const Value& value, float* into, int count) {
    if (value.IsList() && std::ssize(value.Items()) != count) {
        value.Fail(fmt::format("expected {} numbers, found {}", count, value.Dump()));
    }
    for (int i = 0; i < count; ++i) into[i] = (value.IsList() ? value.Items()[i] : value).Float();
}

Color ReadColor(const Value& value) {
    if (value.IsList()) {
        std::array<float, 4> channels{1, 1, 1, 1};
        // Three numbers leave alpha at 1. Other lengths ask for four, so a list of two fails in
        // ReadFloats.
        ReadFloats(value, channels.data(), value.Items().size() == 3 ? 3 : 4);
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    const auto colour = Content::Current().ParseColor(value.Text());
    if (!colour) value.Fail(fmt::format("unknown colour '{}'", value.Text()));
    return *colour;
}

std::optional<FieldAccess> FloatPart(std::string_view name, std::initializer_list<std::string_view> names) {
    // The place of a name is also the offset of its float, so 'height' in x, y, width, height
    // gives 3. A name listed twice counts where it first stands, and one not listed gives no part.
    const auto index = std::ranges::find(names, name) - names.begin();
    if (index == std::ssize(names)) return std::nullopt;
    return FieldAccess{&kValueType<float>,
                       [index](void* whole) -> void* { return static_cast<float*>(whole) + index; }};
}

Node& ReadNode(const Value& value, const ReadContext& context) {
    return ResolveNodePath(value, context.node);
}

void FailUnknown(const Value& value, const std::type_info& type) {
    value.Fail(fmt::format("unknown {} '{}'", TypeName(type), value.Text()));
}

void FailMissingComponent(const Value& value, const Node& node, const std::type_info& type) {
    value.Fail(fmt::format("'{}' has no {}", node.Name(), TypeName(type)));
}

}  // namespace hoplark::detail
