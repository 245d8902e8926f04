/*
 * Sets up the engine for a test and drives its world by hand. Each frame moves the virtual clock
 * by a sixtieth of a second, so game time depends on the frames run and not on the machine's
 * speed.
 */
#include "support/WorldTest.h"

#include "engine/Engine.h"

namespace hoplark {

WorldTest::WorldTest() {
    InstallEngine(world);
}

WorldTest::~WorldTest() {
    EXPECT_THAT(world.TakeFaults(), testing::IsEmpty());
}

void WorldTest::Load(const std::string& yaml, const std::string& name) {
    content.Provide("scenes/" + name + ".yaml", yaml);
    Scenes::Load(name);
    world.Settle();
}

std::string WorldTest::LoadError(const std::string& yaml) {
    Load(yaml);
    // Taking the faults here also keeps the destructor's check from failing the test.
    return fmt::format("{}", fmt::join(world.TakeFaults(), "\n"));
}

void WorldTest::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        platform.clock.Advance(std::chrono::duration<double>(1.0 / 60));
        world.RunFrame();
    }
}

bool WorldTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // 30 seconds allow 1800 frames. A condition that already holds runs none, and it is asked once
    // more after the last.
    for (int frames = RoundToInt(seconds * 60); frames > 0 && !condition(); --frames) {
        platform.busy.WaitUntilIdle(std::chrono::milliseconds(16));
        RunFrames();
    }
    return condition();
}

Node& WorldTest::Named(std::string_view name) {
    const Ref<Node> node = Scenes::FindNamed(name, Include::Inactive);
    if (!node) throw std::logic_error(fmt::format("there is no node named '{}'", name));
    return *node;
}

}  // namespace hoplark
