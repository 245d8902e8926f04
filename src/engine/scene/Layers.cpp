/*
 * Finds layers by name in content's list, where the place in the list, from 0, is the layer's
 * number, and gathers such numbers into bit masks.
 */
#include "engine/scene/Layers.h"

#include <fmt/format.h>

#include "engine/content/Content.h"

namespace hoplark {

int LayerIndex(std::string_view name) {
    return LayerIndex(Value(std::string(name)));
}

int LayerIndex(const Value& name) {
    constexpr int kMostLayers = 32;
    const Value layers = Content::Current().Document("layers.yaml");
    // A mask has 32 bits, and a shift by 32 or more would be undefined.
    if (layers.Items().size() > kMostLayers) layers.Fail("there are more than 32 layers");
    for (int index = 0; const Value& layer : layers.Items()) {
        if (layer.Text() == name.Text()) return index;
        ++index;
    }
    name.Fail(fmt::format("unknown layer '{}'", name.Text()));
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask{0};
    for (const std::string_view name : names) mask.Bits |= 1u << LayerIndex(name);
    return mask;
}

LayerMask LayerMask::Read(const Value& value) {
    if (value.IsScalar() && value.Text() == "all") return All();
    if (value.IsMap()) {
        value.AllowOnly({"except"});
        // With `A` as layer 3, `{except: A}` reads 8 and flips it, leaving each bit set but that
        // one.
        return ~Read(value["except"]);
    }
    LayerMask mask{0};
    for (const Value& name : value.OneOrMany()) mask.Bits |= 1u << LayerIndex(name);
    return mask;
}

}  // namespace hoplark
