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
    return fmt::format("{}", fmt::join(world.TakeFaults(), "\n"));
}

void WorldTest::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame();
}

Node& WorldTest::Named(std::string_view name) {
    const Ref<Node> node = Scenes::FindNamed(name, Include::Inactive);
    if (!node) throw std::logic_error(fmt::format("there is no node named '{}'", name));
    return *node;
}

}  // namespace hoplark
