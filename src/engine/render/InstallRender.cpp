#include "engine/Engine.h"

namespace hoplark {

void InstallRender(World&, TypeRegistry&) {}

}  // namespace hoplark
