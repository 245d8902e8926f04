#pragma once

namespace hoplark {

class TypeRegistry;

/// Lets content name the components of this folder.
void RegisterProgressionTypes(TypeRegistry& types);

}  // namespace hoplark
