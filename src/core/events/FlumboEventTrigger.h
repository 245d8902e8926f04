#pragma once

#include <vector>

#include "core/events/FlumboEventTriggerType.h"
#include "engine/scene/Bindings.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// What comes along with a mini-game's event. Most actions ignore it.
struct EventData {
    Ref<Node> Sender;

    static void Describe(Schema<EventData>& type);
};

/// Lets a scene decide what each event of its mini-game looks and sounds like.
class FlumboEventTrigger : public Component {
public:
    using TriggerEvent = Bindings<EventData>;

    struct FlumboEntry {
        FlumboEventTriggerType eventID = FlumboEventTriggerType::Unused;
        TriggerEvent callback;

        static void Describe(Schema<FlumboEntry>& type);
    };

    std::vector<FlumboEntry> delegates;

    static void Describe(Schema<FlumboEventTrigger>& type);

    virtual void ExecuteTrigger(FlumboEventTriggerType TriggerType, const EventData& eventData = {});
    /// Runs every entry for this event, in order.
    void Execute(FlumboEventTriggerType id, const EventData& eventData);
};

}  // namespace hoplark
