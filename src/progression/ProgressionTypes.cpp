#include "progression/ProgressionTypes.h"

#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterProgressionTypes(TypeRegistry& types) {
    (void)types;
}

}  // namespace hoplark
