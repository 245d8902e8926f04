/*
 * Loads the same object with the demo off and on, and checks that it is hidden in the demo alone
 * and that its DemoDisabler is gone afterwards in both cases.
 */
#include "core/CoreTest.h"
#include "core/demo/DemoController.h"
#include "core/demo/DemoDisabler.h"

namespace hoplark {
namespace {

using DemoDisablerTest = CoreTest;

TEST_F(DemoDisablerTest, HidesItsObjectOnlyInTheDemoAndGoesEitherWay) {
    for (const bool demo : {false, true}) {
        Load("- {name: Demo, DemoController: {demoMode: " + std::string(demo ? "true" : "false") +
             "}}\n- {name: WayOut, DemoDisabler: {}}\n");
        RunFrames(1);
        EXPECT_EQ(Named("WayOut").IsActiveSelf(), !demo) << demo;
        RunFrames(1);
        EXPECT_FALSE(Named("WayOut").Get<DemoDisabler>()) << demo;
    }
}

}  // namespace
}  // namespace hoplark
