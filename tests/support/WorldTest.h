#pragma once

#include <gmock/gmock.h>

#include "engine/content/Content.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/TypeRegistry.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

namespace hoplark {

/// A fresh world without a window, with the engine's components and the game's content. The test fails if an exception
/// escapes a hook or a routine, unless it takes the fault itself with `world.TakeFaults()`.
class WorldTest : public testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    template <class... Components>
    void Register() {
        TypeRegistry::Current().Add<Components...>();
    }

    /// Loads a scene written in place. Its components are created and enabled, and start with the next frame.
    void Load(const std::string& yaml, const std::string& name = "Test");
    /// What is wrong with the scene; empty if it loads.
    std::string LoadError(const std::string& yaml);

    void RunFrames(int frames = 1);
    void RunSeconds(float seconds) { RunFrames(RoundToInt(seconds * 60)); }
    /// Runs frames, leaving other threads real time for their work, until the condition holds. False if it still does
    /// not after so many seconds of game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

    /// The node of this name, active or not; it must exist.
    static Node& Named(std::string_view name);
    template <class T>
    static T& On(std::string_view name) {
        return *Named(name).Get<T>();
    }

    LogCapture log;
    TempFolder dataFolder;
    /// Its clock starts at noon on an ordinary Wednesday, and moves with the frames.
    Platform platform{
        {.dataFolder = dataFolder.Path(), .virtualTime = CalendarTime{2025, 5, 14, 12}, .openAddresses = false}};
    Content content;
    World world;
};

MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}
inline auto IsNear(Vec2 expected) {
    return IsNear(expected, 1e-3f);
}
inline auto IsNear(Vec3 expected) {
    return IsNear(expected, 1e-3f);
}

}  // namespace hoplark

namespace glm {

template <length_t N>
void PrintTo(const vec<N, float>& vector, std::ostream* out) {
    for (length_t i = 0; i < N; ++i) *out << (i == 0 ? "(" : ", ") << vector[i];
    *out << ")";
}

}  // namespace glm
