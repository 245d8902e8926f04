#pragma once

#include <string>
#include <utility>
#include <vector>

#include "progression/rules/QuestRecords.h"

namespace hoplark {

/// The quests that the backend offers a player and those under way, as its "/quest/list" answers and as the game
/// caches them. Ids are 24 lower-case hex digits.
struct QuestList {
    std::vector<std::string> available;  ///< offered and not under way
    std::vector<std::pair<std::string, QuestStatus>> active;
    /// How many limited rewards of each listed quest are reserved by all players.
    std::vector<std::pair<std::string, int>> limitedReserved;

    /// A member that is missing or of another kind is empty. Throws `JsonError` for an id or a count that is named
    /// wrongly, since a list read in part would lose quests.
    static QuestList Read(const Json& document);
    Json Write() const;
};

/// One definition of a "/quest/get" answer: the quest's fields and its "_id".
struct QuestDefinition {
    std::string id;
    QuestInfo info;

    /// Throws `JsonError` for a wrong id, target or reward.
    static QuestDefinition Read(const Json& element);
};

/// The id's text in the one form both sides keep it in; throws `JsonError` if it is none.
std::string ReadQuestId(const Json& value);

}  // namespace hoplark
