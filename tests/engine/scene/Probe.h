#pragma once

#include <map>

#include "support/WorldTest.h"

namespace hoplark {

/// What the probes of a test have been through, as "Name.Hook".
struct Diary {
    std::vector<std::string> lines;
};

/// Writes each hook into the diary, and then does what the test has asked for that hook.
struct Probe : Component {
    std::map<std::string, std::function<void()>> on;

    void Note(const std::string& what) {
        World::Current().Service<Diary>().lines.push_back(Owner().Name() + "." + what);
        if (const auto found = on.find(what); found != on.end()) found->second();
    }

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Step"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnGui() override { Note("Gui"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnSceneLoaded(const Scene&) override { Note("Loaded"); }
    void OnColliderPress() override { Note("Press"); }
    void OnQuit() override { Note("Quit"); }
    void OnFocus(bool) override { Note("Focus"); }
    void OnPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
};

struct ProbeTest : WorldTest {
    ProbeTest() { Register<Probe>(); }
    ~ProbeTest() override {
        for (const Ref<Probe>& probe : Scenes::FindAll<Probe>(Include::Inactive)) probe->on.clear();
    }

    static Probe& ProbeOn(std::string_view name) { return On<Probe>(name); }

    /// The diary since the last call, as one text; only the lines that contain `piece`.
    std::string Heard(std::string_view piece = "") {
        auto lines = std::exchange(world.Service<Diary>().lines, {});
        std::erase_if(lines, [&](const std::string& line) { return !Strings::Contains(line, piece); });
        return fmt::format("{}", fmt::join(lines, " "));
    }
};

}  // namespace hoplark
