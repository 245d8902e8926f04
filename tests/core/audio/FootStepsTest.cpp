#include "core/audio/FootSteps.h"

#include "core/CoreTest.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace hoplark {
namespace {

// An unset value means that there is no season to ask, while a default one is a season without
// prints. The two tests rely on that difference.
struct Winter : Component, SeasonSource {
    std::optional<SeasonSounds> Chosen;
    std::optional<SeasonSounds> CurrentSeasonSounds() const override { return Chosen; }
};

struct FootStepsTest : CoreTest {
    FootStepsTest() {
        // The type has to be known before the load, as the scene names it.
        Register<Winter>();
        Load(R"(
- {name: Sounds, template: audio/SoundPool, Winter: {}}
- {name: Print, active: false, tag: Print, children: [{name: Sole, MeshRenderer: {}}]}
- name: Walker
  Animator: {Controller: {floats: [Forward], states: {Walk: {clip: {length: 1, loop: true}}}}, StartValues: {Forward: 1}}
  FootSteps: {footTemplate: Print}
)");
    }
};

TEST_F(FootStepsTest, AlternatesFeetAndFadesTheOldestOfThirty) {
    RunSeconds(1);
    EXPECT_FALSE(Scenes::FindTagged("Print"));
    On<Winter>("Sounds").Chosen = SeasonSounds{"", std::make_shared<Material>(), "SnowStep"};
    RunSeconds(0.75f);
    std::vector<Ref<Node>> prints = Scenes::FindAllTagged("Print");
    ASSERT_EQ(prints.size(), 2u);
    // The foot is told by mirroring the print along x.
    EXPECT_EQ(prints[0]->LocalScale().x, -1);
    EXPECT_EQ(prints[1]->LocalScale().x, 1);
    EXPECT_TRUE(SoundPoolManager::GetInstance()->isPlaying("SnowStep"));

    // About 15 seconds have passed since the season was set, at two steps a second, which brings
    // the prints to their limit of thirty.
    RunSeconds(14.5f);
    prints = Scenes::FindAllTagged("Print");
    ASSERT_EQ(prints.size(), 30u);
    EXPECT_NEAR(prints[1]->Find<MeshRenderer>()->Tint.a, 0.5f, 0.1f);
    RunSeconds(0.5f);
    // The list was not searched anew, so this is the very node that was half faded: it has been
    // used again for a new print in full colour.
    EXPECT_EQ(prints[1]->Find<MeshRenderer>()->Tint.a, 1);
}

TEST_F(FootStepsTest, ASeasonWithoutPrintsSwitchesThemOff) {
    On<Winter>("Sounds").Chosen.emplace();
    RunSeconds(1);
    EXPECT_FALSE(On<FootSteps>("Walker").IsEnabled());
    EXPECT_FALSE(Scenes::FindTagged("Print"));
}

}  // namespace
}  // namespace hoplark
