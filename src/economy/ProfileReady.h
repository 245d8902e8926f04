#pragma once

#include "backend/ProfileClient.h"

namespace hoplark {

/// For the start-up of the economy's clients: whether the profile is ready for action. A profile client that is
/// destroyed while they wait, as a restart does, gives way to the one that takes its place.
inline bool ProfileReady(Ref<ProfileClient>& client) {
    if (!client) client = ProfileClient::Instance();
    return client && client->ReadyForAction();
}

}  // namespace hoplark
