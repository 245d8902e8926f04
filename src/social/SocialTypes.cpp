#include "social/SocialTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "social/TwitterAPI.h"
#include "social/pagefeed/FacebookFeed.h"
#include "social/pagefeed/FacebookURL.h"

namespace hoplark {

void RegisterSocialTypes(TypeRegistry& types) {
    types.Add<TwitterAPI>();
    types.Add<FacebookFeed, FacebookURL>();
}

}  // namespace hoplark
