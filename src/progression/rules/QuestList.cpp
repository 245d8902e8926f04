/*
 * Converts quest lists and quest definitions between JSON and records. Each id that is read goes
 * through ReadQuestId(), so one bad id ends the whole read with a JsonError and no list is
 * returned.
 */
#include "progression/rules/QuestList.h"

#include "backend/protocol/DatabaseObjectId.h"
#include "progression/rules/JsonNumbers.h"

namespace hoplark {

std::string ReadQuestId(const Json& value) {
    // An array or object in the id's place fails without AsText() being asked, and ends in the
    // same JsonError as a malformed text.
    const std::optional<DatabaseObjectId> id =
        value.IsScalar() ? DatabaseObjectId::TryParse(value.AsText()) : std::nullopt;
    if (!id) throw JsonError("A quest id is not 24 hex digits");
    return id->ToString();
}

QuestList QuestList::Read(const Json& document) {
    QuestList list;
    for (const Json& element : document["active"].Items()) {
        QuestStatus status;
        status.fromJSON(element);
        list.active.emplace_back(ReadQuestId(element["quest"]), std::move(status));
    }
    for (const Json& id : document["available"].Items()) list.available.push_back(ReadQuestId(id));
    // Here the ids are member names, so each is wrapped in a Json to pass the same check.
    for (const auto& [id, count] : document["limitedReserved"].Members()) {
        list.limitedReserved.emplace_back(ReadQuestId(Json(id)), JsonNumbers::Int(count));
    }
    return list;
}

Json QuestList::Write() const {
    Json availableIds = Json::Array();
    for (const std::string& id : available) availableIds.Add(id);
    Json activeStatuses = Json::Array();
    // A status does not hold its quest's id, so it is added under "quest", where Read() looks for
    // it.
    for (const auto& [id, status] : active) activeStatuses.Add(status.toJSON().Set("quest", id));
    Json reserved = Json::Object();
    for (const auto& [id, count] : limitedReserved) reserved.Set(id, count);
    return Json::Object({{"available", availableIds}, {"active", activeStatuses}, {"limitedReserved", reserved}});
}

QuestDefinition QuestDefinition::Read(const Json& element) {
    QuestDefinition definition{ReadQuestId(element["_id"]), {}};
    definition.info.fromJSON(element);
    return definition;
}

}  // namespace hoplark
