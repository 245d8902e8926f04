#pragma once

namespace hoplark {

class TypeRegistry;

/// Lets content name the components of this folder.
void RegisterAvatarTypes(TypeRegistry& types);

}  // namespace hoplark
