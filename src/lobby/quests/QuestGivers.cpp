/*
 * Makes the list of quest-giver nodes available to the scene schema.
 */
#include "lobby/quests/QuestGivers.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void QuestGivers::Describe(Schema<QuestGivers>& type) {
    type.Field("NPCs", &QuestGivers::NPCs);
}

}  // namespace hoplark
