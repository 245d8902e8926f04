#pragma once

namespace hoplark {

class TypeRegistry;

/// Adds the component types of the trampoline games themselves.
void RegisterGamesTypes(TypeRegistry& types);

}  // namespace hoplark
