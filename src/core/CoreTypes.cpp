#include "core/CoreTypes.h"

#include "core/singletons/SceneSingleton.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterCoreTypes(TypeRegistry& types) {
    types.Add<SingletonPersistor>();
}

}  // namespace hoplark
