#pragma once

namespace hoplark {

class TypeRegistry;

/// Lets content name the components of the mini-games' framework.
void RegisterMiniGameTypes(TypeRegistry& types);

}  // namespace hoplark
