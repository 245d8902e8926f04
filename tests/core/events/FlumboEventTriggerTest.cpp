/*
 * Loads a Relay that switches a Lamp and a Horn, fires RagdollHit by hand and looks at what is
 * left on.
 */
#include "core/events/FlumboEventTrigger.h"

#include "core/CoreTest.h"

namespace hoplark {

using FlumboEventTriggerTest = CoreTest;

TEST_F(FlumboEventTriggerTest, RunsEveryEntryOfTheEventInOrder) {
    Load(R"(
- {name: Lamp}
- {name: Horn}
- name: Relay
  FlumboEventTrigger:
    delegates:
      - {eventID: RagdollHit, callback: [{on: Lamp, call: SetActive, with: true}]}
      - {eventID: GameStart, callback: [{on: Horn, call: SetActive, with: false}]}
      - {eventID: 22, callback: [{on: Lamp, call: SetActive, with: false}]}
)");
    On<FlumboEventTrigger>("Relay").ExecuteTrigger(FlumboEventTriggerType::RagdollHit);
    // Lamp is off only if the entry written as 22 also answers to RagdollHit and runs after the
    // one that turns Lamp on.
    EXPECT_FALSE(Named("Lamp").IsActive());
    EXPECT_TRUE(Named("Horn").IsActive());
}

}  // namespace hoplark
