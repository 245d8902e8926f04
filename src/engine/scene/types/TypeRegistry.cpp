/*
 * Holds pointers to the component classes' TypeInfo objects in a map by name, one registry to a
 * world, and looks them up by their own name or by a base's.
 */
#include "engine/scene/types/TypeRegistry.h"

#include "engine/scene/World.h"

namespace hoplark {

TypeRegistry& TypeRegistry::Current() {
    return World::Current().Service<TypeRegistry>();
}

void TypeRegistry::Add(const TypeInfo& type) {
    // An entry that is there already stays, so adding a class twice changes nothing, but a second
    // class of its name throws.
    if (types_.emplace(type.Name(), &type).first->second != &type) {
        throw std::logic_error("two component classes are named " + type.Name());
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : types_) all.push_back(type);
    return all;
}

const TypeInfo* TypeRegistry::FindKindOf(std::string_view name) const {
    if (const TypeInfo* exact = Find(name)) return exact;
    // Map order decides here: of several derived classes, the one whose name sorts first wins.
    for (const auto& [ownName, type] : types_) {
        if (type->IsA(name)) return type;
    }
    return nullptr;
}

}  // namespace hoplark
