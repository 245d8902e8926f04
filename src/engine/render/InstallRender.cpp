#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void InstallRender(World&, TypeRegistry& types) {
    types.Add<Camera>();
}

}  // namespace hoplark
