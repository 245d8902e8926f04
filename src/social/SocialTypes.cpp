#include "social/SocialTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "social/TwitterAPI.h"

namespace hoplark {

void RegisterSocialTypes(TypeRegistry& types) {
    types.Add<TwitterAPI>();
}

}  // namespace hoplark
