#pragma once

#include <map>

#include "engine/scene/types/Schema.h"

namespace hoplark {

/// The component classes that content may name. Each folder adds its own in a `Register...Types` function.
class TypeRegistry {
public:
    /// The current world's.
    static TypeRegistry& Current();

    template <class... Components>
    void Add() {
        (Add(TypeOf<Components>()), ...);
    }

    const TypeInfo* Find(std::string_view name) const;
    /// Every class, by name.
    std::vector<const TypeInfo*> All() const;
    /// A class of this name, or else one derived from a base of this name.
    const TypeInfo* FindKindOf(std::string_view name) const;

private:
    void Add(const TypeInfo& type);

    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace hoplark
