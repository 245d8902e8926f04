/*
 * Decides when a quest ends and what it pays, and reads and writes the records behind that. A
 * QuestInfo holds nothing of a single player, so the player's reservation is passed in as a flag,
 * which QuestStatus supplies from its own record. Activate() makes a status from an info, and
 * IsExpired() needs that info again later.
 */
#include "progression/rules/QuestRecords.h"

#include "progression/rules/JsonNumbers.h"

namespace hoplark {
namespace {

using JsonNumbers::Flag;
using JsonNumbers::Int;
using JsonNumbers::Time;

// The slots are 0 and 1, with Nb as their count, so 2 or -1 falls back to GUI.
QuestSlot ReadSlot(const Json& value) {
    const int slot = Int(value);
    return slot >= 0 && slot < static_cast<int>(QuestSlot::Nb) ? static_cast<QuestSlot>(slot) : QuestSlot::GUI;
}

Json FlagText(bool flag) {
    return Json(flag ? 1 : 0);
}

bool HasCash(const RewardBundle& bundle) {
    return bundle.expPoints > 0 || bundle.larkBucks > 0;
}

}  // namespace

void QuestInfo::fromJSON(const Json& node) {
    // Reading goes into a fresh record that replaces this one at the end, so a throw midway leaves
    // the old values untouched.
    QuestInfo read;
    read.reward.fromJSON(node["reward"]);
    read.limitedAvailable = Int(node["limitedAvailable"]);
    // Without limited rewards on offer the bundle stays empty, even if the node has one.
    if (read.limitedAvailable > 0) read.limitedReward.fromJSON(node["limitedReward"]);
    read.limitedReserved = Int(node["limitedReserved"]);
    read.target = CounterMap::Read(node["target"]);
    read.limitedExpires = Flag(node["limitedExpires"]);
    read.endTime = Time(node["endTime"]);
    read.timeLimit = Time(node["timeLimit"]);
    read.autoActivate = Flag(node["autoActivate"]);
    read.eventQuest = Flag(node["event"]);
    read.titleText = node["titleText"].AsText();
    read.questSlot = ReadSlot(node["questSlot"]);
    read.proposalText = node["proposalText"].AsText();
    read.acceptanceText = node["acceptanceText"].AsText();
    read.progressingText = node["progressingText"].AsText();
    read.completedText = node["completedText"].AsText();
    read.fullRedeemText = node["fullRedeemText"].AsText();
    read.partialRedeemText = node["partialRedeemText"].AsText();
    *this = std::move(read);
}

Json QuestInfo::toJSON() const {
    return Json::Object({
        {"reward", reward.toJSON()},
        {"limitedReward", limitedReward.toJSON()},
        {"limitedAvailable", limitedAvailable},
        {"limitedReserved", limitedReserved},
        {"target", target.Write()},
        {"limitedExpires", FlagText(limitedExpires)},
        {"endTime", endTime},
        {"timeLimit", timeLimit},
        {"autoActivate", FlagText(autoActivate)},
        {"event", FlagText(eventQuest)},
        {"titleText", titleText},
        {"questSlot", static_cast<int>(questSlot)},
        {"proposalText", proposalText},
        {"acceptanceText", acceptanceText},
        {"progressingText", progressingText},
        {"completedText", completedText},
        {"fullRedeemText", fullRedeemText},
        {"partialRedeemText", partialRedeemText},
    });
}

bool QuestInfo::IsExpired(bool reserved, uint64_t now) const {
    // The comparison is strict: the quest still runs in the very millisecond of its end.
    if (endTime != 0 && endTime < now) return true;
    // With 5 available and 5 reserved, a player without a reservation loses the quest, while one
    // who holds a reservation keeps it.
    return limitedExpires && !reserved && !LimitedLeft();
}

RewardBundle QuestInfo::GetCombinedRewards(bool reserved, bool final) const {
    // `final` withholds the limited reward from a player without a reservation even when some are
    // left; a reservation brings it in either case.
    if ((!final && LimitedLeft()) || reserved) return RewardBundle::combine(reward, limitedReward);
    return reward;
}

int QuestInfo::firstProduct() const {
    // A limited bundle without items must not hide the product of the plain reward.
    if (LimitedLeft() && !limitedReward.items.empty()) return limitedReward.firstProduct();
    return reward.firstProduct();
}

bool QuestInfo::hasRewards() const {
    return firstProduct() != 0 || (LimitedLeft() && HasCash(limitedReward)) || HasCash(reward);
}

void QuestStatus::fromJSON(const Json& node) {
    QuestStatus read;
    read.startTime = Time(node["startTime"]);
    read.endTime = Time(node["endTime"]);
    read.progress = CounterMap::Read(node["progress"]);
    read.reserved = Flag(node["reserved"]);
    *this = std::move(read);
}

Json QuestStatus::toJSON() const {
    return Json::Object({{"startTime", startTime},
                         {"endTime", endTime},
                         {"progress", progress.Write()},
                         {"reserved", FlagText(reserved)}});
}

bool QuestStatus::IsExpired(const QuestInfo& info, uint64_t now) const {
    return info.IsExpired(reserved, now) || (endTime != 0 && endTime < now);
}

QuestStatus QuestStatus::Activate(const QuestInfo& info, uint64_t now) {
    QuestStatus status;
    status.startTime = now;
    status.endTime = info.endTime;
    // At now 1000 with a limit of 500, a quest end of 2000 gives the player 1500, and one of 1200
    // leaves 1200. A quest end of 0 makes the comparison false, so the player's end stays 0.
    if (info.timeLimit != 0 && now + info.timeLimit < info.endTime) status.endTime = now + info.timeLimit;
    for (const auto& [counter, goal] : info.target) status.progress[counter] = 0;
    return status;
}

}  // namespace hoplark
