#pragma once

#include <cstdint>

#include "platform/Json.h"
#include "server/store/Database.h"

/// The players that a new backend starts with, so that the score lists of a new game have people on them.
namespace hoplark::SampleWorld {

/// Once for each database: makes the players of the world document, with their names, looks, home parks, scores and
/// last visits, dated back from `nowMs`. Throws std::runtime_error for a mistake in the document.
void Seed(Database& database, const Json& world, int64_t nowMs);

}  // namespace hoplark::SampleWorld
