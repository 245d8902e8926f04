/*
 * Checks that LevelsManager gives each scene a door leading back to itself, and that a loaded
 * scene asks for the dialogue system as it starts.
 */
#include "core/CoreTest.h"
#include "core/levels/CleanDialogueGlobals.h"
#include "core/levels/LevelsManager.h"

namespace hoplark {
namespace {

using namespace testing;

using LevelsTest = CoreTest;

TEST_F(LevelsTest, EverySceneGetsOneDoorToItself) {
    LevelsManager& levels = LevelsManager::Current();
    levels.Initialize();
    EXPECT_THAT(levels.LevelIds, SizeIs(4));
    for (const auto& [id, scene] : levels.LevelIds) {
        EXPECT_THAT(scene._exits, ElementsAre(Pair("door_to_" + id, Field(&ExitDoorDefinition::TargetSceneId, id))));
    }
}

TEST_F(LevelsTest, ASceneAsksForTheDialogueSystemOnceAsItStarts) {
    int asked = 0;
    // The service's start is replaced by a counter.
    world.Service<DialogueStartup>().Initialize = [&] { ++asked; };
    Load("[{name: Globals, CleanDialogueGlobals: {}}]");
    // A second frame would show a request repeated on each update.
    RunFrames(2);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace hoplark
