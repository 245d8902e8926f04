/*
 * Registers the profile components with the type registry, then has `RegisterScreenTypes` add
 * those of the screens to the same registry.
 */
#include "backend/BackendTypes.h"

#include "backend/ProfileClient.h"
#include "backend/ResetAndRestartApp.h"
#include "backend/screens/ScreenTypes.h"
#include "backend/variables/ProfileVariableText.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterBackendTypes(TypeRegistry& types) {
    types.Add<ProfileClient, ProfileVariableText, ResetAndRestartApp>();
    RegisterScreenTypes(types);
}

}  // namespace hoplark
