#pragma once

#include "engine/scene/types/Schema.h"
#include "engine/ui/layout/Placement.h"

// Lets spots, anchors and insets be fields that content writes and clips key. For .cpp files only.
namespace hoplark {

template <>
struct Codec<Spot> : detail::FloatsCodec<Spot> {
    static void Read(const Value& value, Spot& into, const ReadContext&);
};

template <>
struct Codec<Anchors> : detail::FloatsCodec<Anchors> {
    static void Read(const Value& value, Anchors& into, const ReadContext&);
};

template <>
struct Codec<Insets> : detail::FloatsCodec<Insets> {
    static void Read(const Value& value, Insets& into, const ReadContext&);
};

}  // namespace hoplark
