#pragma once

namespace hoplark {

class TypeRegistry;

/// Makes this folder's components known to content.
void RegisterBackendTypes(TypeRegistry& types);

}  // namespace hoplark
