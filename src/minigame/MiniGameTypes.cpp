#include "minigame/MiniGameTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/locker/LockerHandeler.h"
#include "minigame/locker/LockerSample.h"
#include "minigame/locker/PlayerProfile.h"
#include "minigame/locker/StarRating.h"

namespace hoplark {

void RegisterMiniGameTypes(TypeRegistry& types) {
    types.Add<MiniGameLocator>();
    types.Add<ExperienceGUI, LockerHandeler, LockerSample, PlayerProfile, StarRating>();
}

}  // namespace hoplark
