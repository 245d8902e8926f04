/*
 * Fires one rocket from the pool's sounds and checks by clip name that the launch, the bang and
 * three crackles were played.
 */
#include "core/CoreTest.h"
#include "engine/audio/SoundSource.h"

namespace hoplark {

using FireWorksTest = CoreTest;

TEST_F(FireWorksTest, ARocketLaunchesAndBangsOnceAndCracklesThrice) {
    Load(R"(
- {name: Sounds, template: audio/SoundPool}
- {name: Rocket, ParticleEffect: {Burst: 1, Lifetime: 1}, FireWorks: {}}
)");
    RunSeconds(2);
    std::vector<std::string> played;
    for (const auto& source : Scenes::FindAll<SoundSource>()) {
        // Idle sources of the pool have no clip and would crash the lookup of the name.
        if (source->Clip) played.push_back(source->Clip->Name);
    }
    EXPECT_THAT(played, testing::UnorderedElementsAre("FireWorkShoot", "FireWorkExplosion", "FireWorkCrackle",
                                                      "FireWorkCrackle", "FireWorkCrackle"));
}

}  // namespace hoplark
