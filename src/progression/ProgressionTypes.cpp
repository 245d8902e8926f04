#include "progression/ProgressionTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {

void RegisterProgressionTypes(TypeRegistry& types) {
    types.Add<AchievementClient, QuestClientPrivate>();
}

}  // namespace hoplark
