#include "core/CoreTypes.h"

#include "core/animation/AnimatorDrivers.h"
#include "core/animation/AnimatorSetup.h"
#include "core/animation/AnimatorWatchers.h"
#include "core/scenes/SceneHelpers.h"
#include "core/singletons/SceneSingleton.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterCoreTypes(TypeRegistry& types) {
    types.Add<SingletonPersistor>();
    types.Add<LevelLoadAdd, SceneAddDisable, SceneReloader>();
    types.Add<Animate, AnimateOnTrigger, AnimatorParameterSetter, RandomAnimatorInt>();
    types.Add<EnableAtAnimation, HashIDs, SyncAnimation>();
}

}  // namespace hoplark
