/*
 * Hands the progression components to the engine's type registry, grouped by area.
 */
#include "progression/ProgressionTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/badges/Notifications.h"
#include "progression/difficulty/DifficultyPanel.h"
#include "progression/players/LobbyClient.h"
#include "progression/quests/QuestClient.h"
#include "progression/rewards/RewardsClient.h"
#include "progression/scores/HighScoreClient.h"
#include "progression/scores/LobbyRanking.h"
#include "progression/scores/ScoreBoardRanking.h"
#include "progression/scores/TrophyRanking.h"
#include "progression/scores/TrophyRankingGame.h"

namespace hoplark {

// The types are template arguments, so a new component needs its header included above as well as
// its name in one of these lists. Add takes one type or several, so a related component can join
// an existing line.
void RegisterProgressionTypes(TypeRegistry& types) {
    types.Add<AchievementClient, QuestClientPrivate>();
    types.Add<RewardsClient, HighScoreClient, Notifications, DifficultyPanel>();
    types.Add<ScoreBoardRanking, LobbyRanking, TrophyRankingGame, TrophyRanking>();
    types.Add<LobbyClient>();
}

}  // namespace hoplark
