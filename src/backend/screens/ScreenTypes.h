#pragma once

namespace hoplark {

class TypeRegistry;

/// The components of the connection prompts and the account screens.
void RegisterScreenTypes(TypeRegistry& types);

}  // namespace hoplark
