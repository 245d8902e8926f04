#include "engine/Engine.h"

namespace hoplark {

void InstallNavigation(World&, TypeRegistry&) {}

}  // namespace hoplark
