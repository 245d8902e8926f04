/*
 * Finds the first live film player of the current world, or null without one.
 */
#include "progression/scores/ParkFilms.h"

#include "engine/scene/World.h"

namespace hoplark {

ParkFilms* ParkFilms::Find() {
    const std::vector<ParkFilms*> players = World::Current().Live<ParkFilms>();
    return players.empty() ? nullptr : players.front();
}

}  // namespace hoplark
