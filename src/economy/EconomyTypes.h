#pragma once

namespace hoplark {

class TypeRegistry;

/// Lets content name the components of this folder.
void RegisterEconomyTypes(TypeRegistry& types);

}  // namespace hoplark
