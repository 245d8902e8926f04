#include "engine/Engine.h"

namespace hoplark {

void InstallAudio(World&, TypeRegistry&) {}

}  // namespace hoplark
