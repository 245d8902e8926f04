#pragma once

#include <string>

#include "platform/Json.h"
#include "server/store/Database.h"

/// The avatar look that a player keeps in the profile variables "Customization...", as a look object for the game.
namespace hoplark::Looks {

/// Only what the profile holds: a player who never dressed gets an empty object, which the game shows undressed.
Json Of(Database& database, const std::string& profile);
/// Writes a look object's members to the profile's variables, as the game would.
void Store(Database& database, const std::string& profile, const Json& look, int64_t timestamp);

}  // namespace hoplark::Looks
