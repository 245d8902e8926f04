/*
 * Registers the navigation components and the system that walks the agents in the navigation
 * stage. All footprints are gathered before the first agent moves, so each agent gives way to
 * where the others stood at the start, whatever the order.
 */
#include "engine/Engine.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

class NavigationSystem : public System {
public:
    void Run(Stage stage) override {
        // `Advance` divides by the elapsed time, so a paused frame must not reach it.
        if (stage != Stage::Navigation || Time::Delta() <= 0) return;
        const std::vector<NavigationAgent*> agents = World::Current().Live<NavigationAgent>();
        if (agents.empty()) return;

        std::vector<NavigationAgent::Footprint> footprints;
        const auto add = [&](const auto* thing) {
            // A radius of 0 keeps a thing out of everyone's way.
            if (thing->Radius > 0) footprints.push_back({&thing->Owner(), thing->Owner().Position(), thing->Radius});
        };
        std::ranges::for_each(agents, add);
        std::ranges::for_each(World::Current().Live<NavigationObstacle>(), add);
        for (NavigationAgent* agent : agents) agent->Advance(Time::Delta(), footprints);
    }
};

}  // namespace

void InstallNavigation(World& world, TypeRegistry& types) {
    types.Add<NavigationSurface, NavigationAgent, NavigationObstacle>();
    world.Install<NavigationSystem>();
}

}  // namespace hoplark
