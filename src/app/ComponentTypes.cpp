#include "app/ComponentTypes.h"

#include "app/showroom/ShowroomCamera.h"
#include "app/showroom/ShowroomTalker.h"
#include "app/showroom/ShowroomVisitor.h"
#include "backend/BackendTypes.h"
#include "core/CoreTypes.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterGameTypes(TypeRegistry& types) {
    types.Add<BallTosser, BounceSound, ShowroomCamera, ShowroomTalker, ShowroomVisitor>();
    RegisterCoreTypes(types);
    RegisterBackendTypes(types);
}

}  // namespace hoplark
