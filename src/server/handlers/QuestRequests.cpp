#include <algorithm>

#include "progression/rules/QuestCounting.h"
#include "progression/rules/QuestList.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Quests.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

/// The definition of a quest of the content; refused if there is none.
const QuestInfo& Definition(const ServerCall& call, const std::string& quest) {
    const auto info = call.content.quests.find(quest);
    if (info == call.content.quests.end()) throw Refusal("no such quest");
    return info->second;
}

std::string QuestArgument(const ServerCall& call) {
    try {
        return ReadQuestId(Json(call.Text("quest")));
    } catch (const JsonError&) {
        throw RequestError("'quest' must be a quest id");
    }
}

Json List(const ServerCall& call) {
    QuestList list;
    for (auto& [quest, status] : Quests::ReadActive(call.database, call.Profile())) {
        list.limitedReserved.emplace_back(quest, Quests::ReservedCount(call.database, quest));
        list.active.emplace_back(quest, std::move(status));
    }
    for (const auto& [quest, info] : call.content.quests) {
        const bool active =
            std::ranges::any_of(list.active, [&id = quest](const auto& entry) { return entry.first == id; });
        if (active || Quests::IsFinished(call.database, call.Profile(), quest)) continue;
        list.available.push_back(quest);
        list.limitedReserved.emplace_back(quest, Quests::ReservedCount(call.database, quest));
    }
    return list.Write();
}

/// Unknown ids are left out of the answer.
Json Get(const ServerCall& call) {
    const std::optional<Json> ids = Json::TryParse(call.Text("ids"));
    if (!ids || !ids->IsArray()) throw RequestError("'ids' must be a JSON array");
    Json info = Json::Array();
    for (const Json& id : ids->Items()) {
        const auto definition = call.content.questDefinitions.find(id.AsText());
        if (definition == call.content.questDefinitions.end()) continue;
        Json element = definition->second;
        info.Add(element.Set("limitedReserved", Quests::ReservedCount(call.database, definition->first)));
    }
    return Json::Object({{"info", info}});
}

/// A limited reward goes to a player whose quest is complete, while some are left; asking twice changes nothing.
Json Reserve(const ServerCall& call) {
    const std::string quest = QuestArgument(call);
    const auto info = call.content.quests.find(quest);
    std::optional<QuestStatus> status = Quests::ReadStatus(call.database, call.Profile(), quest);
    if (info == call.content.quests.end() || !status || !QuestCounting::IsComplete(info->second, *status)) {
        return Json::Object({{"processed", 0}, {"success", 0}});
    }
    if (!status->reserved && Quests::ReservedCount(call.database, quest) < info->second.limitedAvailable) {
        Quests::Reserve(call.database, call.Profile(), quest);
        status->reserved = true;
        Quests::WriteStatus(call.database, call.Profile(), quest, *status);
    }
    return Json::Object({{"processed", 1}, {"success", status->reserved ? 1 : 0}});
}

/// The status is made from the moment the player started it, by the game's clock, exactly as the game made it.
void Activate(const ServerCall& call) {
    const std::string quest = QuestArgument(call);
    const QuestInfo& info = Definition(call, quest);
    if (Quests::ReadStatus(call.database, call.Profile(), quest)) throw Refusal("the quest is under way already");
    if (Quests::IsFinished(call.database, call.Profile(), quest)) throw Refusal("the quest is done with");
    const auto now = static_cast<uint64_t>(call.Timestamp());
    Quests::WriteStatus(call.database, call.Profile(), quest, QuestStatus::Activate(info, now));
}

/// Repeats the game's check that the quest is complete, counts the completion into every quest under way (this one
/// too) as the game did, and pays the reward, with the limited one if this player holds it.
void Complete(const ServerCall& call) {
    const std::string quest = QuestArgument(call);
    const QuestInfo& info = Definition(call, quest);
    const std::optional<QuestStatus> status = Quests::ReadStatus(call.database, call.Profile(), quest);
    if (!status) throw Refusal("the quest is not under way");
    if (!QuestCounting::IsComplete(info, *status)) throw Refusal("the quest is not complete");

    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    QuestProgress completed;
    completed.Add(call.content.questConfig.QuestCompletedCounter, 1);
    Quests::CountProgress(call, block, call.content.questConfig, completed);
    Quests::Finish(call.database, call.Profile(), quest);
    Vaults::Give(call, block, info.GetCombinedRewards(status->reserved, true));
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

void Expire(const ServerCall& call) {
    const std::string quest = QuestArgument(call);
    Definition(call, quest);
    if (Quests::IsFinished(call.database, call.Profile(), quest)) throw Refusal("the quest is done with");
    Quests::Finish(call.database, call.Profile(), quest);
}

}  // namespace

void InstallQuests(Routes& routes, Database& database) {
    Quests::CreateTables(database);
    routes.direct["/quest/list"] = {HttpMethod::Get, Routes::Access::Player, List};
    routes.direct["/quest/get"] = {HttpMethod::Get, Routes::Access::Player, Get};
    routes.direct["/quest/reserve"] = {HttpMethod::Post, Routes::Access::Player, Reserve};
    routes.transactions["/quest/activate"] = Activate;
    routes.transactions["/quest/complete"] = Complete;
    routes.transactions["/quest/expire"] = Expire;
}

}  // namespace hoplark
