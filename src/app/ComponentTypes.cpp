#include "app/ComponentTypes.h"

#include "core/CoreTypes.h"

namespace hoplark {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterCoreTypes(types);
}

}  // namespace hoplark
