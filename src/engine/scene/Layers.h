#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace hoplark {

class Value;

/// The number of a layer named in content/layers.yaml. An unknown name is a content error.
int LayerIndex(std::string_view name);
int LayerIndex(const Value& name);

/// A set of layers, by which a camera or a ray picks objects. Content writes a list of names, `all`, or
/// `{except: names}`.
struct LayerMask {
    uint32_t Bits = ~0u;

    static constexpr LayerMask All() { return {}; }
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static LayerMask Read(const Value& value);

    constexpr bool Contains(int layer) const { return (Bits >> layer & 1) != 0; }
    constexpr LayerMask operator~() const { return {~Bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace hoplark
