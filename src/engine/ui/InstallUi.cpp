#include "engine/Engine.h"

namespace hoplark {

void InstallUi(World&, TypeRegistry&) {}

}  // namespace hoplark
