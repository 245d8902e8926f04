/*
 * Adds the scene types of the AR part to the type registry; the world itself is left untouched.
 */
#include "engine/Engine.h"
#include "engine/ar/CameraBackground.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/TrackingEngine.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void InstallAr(World&, TypeRegistry& types) {
    types.Add<CameraBackground, ImageTarget, TrackingEngine>();
}

}  // namespace hoplark
