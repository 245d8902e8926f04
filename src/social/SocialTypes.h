#pragma once

namespace hoplark {

class TypeRegistry;

/// Lets content name the components of the park's social features.
void RegisterSocialTypes(TypeRegistry& types);

}  // namespace hoplark
