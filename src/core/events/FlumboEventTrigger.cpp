/*
 * Passes a mini-game's event on to the callbacks that the scene has listed for it.
 * `ExecuteTrigger` is the virtual entry point and `Execute` does the matching.
 */
#include "core/events/FlumboEventTrigger.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void EventData::Describe(Schema<EventData>& type) {
    type.Field("Sender", &EventData::Sender);
}

void FlumboEventTrigger::FlumboEntry::Describe(Schema<FlumboEntry>& type) {
    type.Field("eventID", &FlumboEntry::eventID).Field("callback", &FlumboEntry::callback);
}

void FlumboEventTrigger::Describe(Schema<FlumboEventTrigger>& type) {
    type.Field("delegates", &FlumboEventTrigger::delegates)
        .Action(
            "ExecuteTrigger", +[](FlumboEventTrigger& relay, FlumboEventTriggerType id) { relay.ExecuteTrigger(id); });
}

void FlumboEventTrigger::ExecuteTrigger(FlumboEventTriggerType TriggerType, const EventData& eventData) {
    Execute(TriggerType, eventData);
}

void FlumboEventTrigger::Execute(FlumboEventTriggerType id, const EventData& eventData) {
    // The size is read anew on each turn, so an entry that a callback appends is tried in the same
    // pass.
    for (size_t i = 0; i < delegates.size(); ++i) {
        if (delegates[i].eventID == id) delegates[i].callback.Invoke(eventData);
    }
}

}  // namespace hoplark
