#pragma once

namespace hoplark {

class TypeRegistry;

/// Makes this folder's components known to content.
void RegisterStartupTypes(TypeRegistry& types);

}  // namespace hoplark
