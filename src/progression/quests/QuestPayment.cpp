#include "progression/quests/QuestClient.h"

namespace hoplark {

// The vault's client arrives with the economy; until then a redemption pays nothing.

Ref<GiftClient> QuestClientPrivate::FindGiftClient() const {
    return {};
}

void QuestClientPrivate::PayReward(const RewardBundle&) {}

}  // namespace hoplark
