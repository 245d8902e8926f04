#include "progression/rules/AchievementRules.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

/// Pays an achievement once, and only one that the game could have offered: known, not redeemed, what it follows
/// redeemed or unknown, and its target reached on the lifetime counters the backend counted.
void Redeem(const ServerCall& call) {
    const int serial = call.Integer("serial");
    if (serial < 0 || serial >= AchievementRules::kSerials) throw RequestError("'serial' is out of range");
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    const AchievementMap& achievements = call.content.achievements;
    if (!achievements.contains(serial)) throw Refusal("no such achievement");
    if (AchievementRules::IsRedeemed(block, serial)) throw Refusal("the achievement is redeemed already");
    if (!AchievementRules::CanRedeem(achievements, block, serial)) throw Refusal("the achievement is not reached");
    AchievementRules::SetRedeemed(block, serial);
    Vaults::Give(call, block, achievements.Find(serial)->reward);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

}  // namespace

void InstallAchievements(Routes& routes, Database&) {
    routes.transactions["/achievement/redeem"] = Redeem;
}

}  // namespace hoplark
