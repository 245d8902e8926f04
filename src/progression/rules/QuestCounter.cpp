/*
 * Turns quest counters into their exact names and back, for the documents that name them.
 */
#include "progression/rules/QuestCounter.h"

#include "platform/EnumNames.h"

namespace hoplark {

// Names run up to the value just below `Nb`. This specialization must stand before the template's
// first use for `QuestCounter`.
template <>
inline constexpr int kLastNamedValue<QuestCounter> = static_cast<int>(QuestCounter::Nb) - 1;

std::optional<QuestCounter> ParseQuestCounter(std::string_view name) {
    const std::optional<QuestCounter> counter = EnumFromName<QuestCounter>(name);
    // The backend's names are exact: "playedgame" names nothing.
    if (!counter || counter == QuestCounter::Nb || EnumName(*counter) != name) return std::nullopt;
    return counter;
}

std::string_view QuestCounterName(QuestCounter counter) {
    return EnumName(counter);
}

}  // namespace hoplark
