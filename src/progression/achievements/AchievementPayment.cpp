#include "progression/achievements/AchievementClient.h"

namespace hoplark {

// The vault's client arrives with the economy; until then a redemption pays nothing.
void AchievementClient::PayReward(const RewardBundle&) {}

}  // namespace hoplark
