/*
 * Both lookups ask the current world for its first live provider on each call, and give an empty
 * name when there is none.
 */
#include "progression/scores/PlayerParks.h"

#include "engine/scene/World.h"

namespace hoplark {

std::string PlayerParks::HomePark() {
    const std::vector<PlayerParks*> parks = World::Current().Live<PlayerParks>();
    return parks.empty() ? std::string() : parks.front()->HomeParkName();
}

std::string PlayerParks::CurrentPark() {
    const std::vector<PlayerParks*> parks = World::Current().Live<PlayerParks>();
    return parks.empty() ? std::string() : parks.front()->CurrentParkName();
}

}  // namespace hoplark
