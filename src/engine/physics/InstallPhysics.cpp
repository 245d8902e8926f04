#include "engine/Engine.h"

namespace hoplark {

void InstallPhysics(World&, TypeRegistry&) {}

}  // namespace hoplark
