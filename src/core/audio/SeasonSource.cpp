/*
 * Takes the season from the first live source, and gives nothing if there is no source or it has
 * not chosen yet.
 */
#include "core/audio/SeasonSource.h"

#include "engine/scene/World.h"

namespace hoplark {

std::optional<SeasonSounds> SeasonSource::Ask() {
    const std::vector<SeasonSource*> sources = World::Current().Live<SeasonSource>();
    return sources.empty() ? std::nullopt : sources.front()->CurrentSeasonSounds();
}

}  // namespace hoplark
