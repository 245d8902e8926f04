#include "engine/Engine.h"

namespace hoplark {

void InstallAnimation(World&, TypeRegistry&) {}

}  // namespace hoplark
