/*
 * Keeps the world's loaded scenes in one ordered list, carries out queued scene loads, and builds
 * templates on first use. A request only joins the queue, sharing its state with the handle that
 * the caller gets. RunPendingLoads later picks the loads that are due and passes them to LoadNow,
 * which builds a scene while it is dormant, clears away the old ones if it replaces them, and then
 * switches it on. The static functions all work on the scenes of the current world, and many rely
 * on the persistent scene being first in the list and the active one second.
 */
#include "engine/scene/Scenes.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/scene/loading/NodeBuilder.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr size_t kActiveScene = 1;
constexpr float kHeldProgress = 0.9f;

}  // namespace

// The holder's own switch is off, and a node is active only if everything above it is, so the
// scene sleeps until its holder is switched on.
Scene::Scene(std::string name) : holder_(new Node(std::move(name))) {
    holder_->scene_ = this;
    holder_->activeSelf_ = false;
}

// The order matters: the first becomes the persistent scene and the second the active one, so
// Active() has a scene to return before any load.
Scenes::Scenes() {
    for (const char* name : {"Persistent objects", "Empty"}) {
        loaded_.emplace_back(std::make_unique<Scene>(name))->Holder().SetActive(true);
    }
}

Scenes& Scenes::Current() {
    return *World::Current().scenes_;
}

SceneLoad Scenes::Load(std::string name, LoadMode mode) {
    SceneLoad load;
    load.state_ = std::make_shared<SceneLoad::State>(SceneLoad::State{std::move(name), mode});
    Current().pending_.push_back(load.state_);
    return load;
}

std::optional<std::string> Scenes::Lookup(std::string_view name) {
    for (const std::string& candidate : Content::Current().List("scenes", ".yaml")) {
        if (Strings::EqualIgnoringCase(candidate, name)) return candidate;
    }
    return std::nullopt;
}

Scene& Scenes::Active() {
    return *Current().loaded_[kActiveScene];
}

Scene& Scenes::Persistent() {
    return *Current().loaded_.front();
}

std::vector<std::string> Scenes::LoadedNames() {
    std::vector<std::string> names;
    // Leaves out the persistent scene. Before the first load the list holds just "Empty".
    for (const auto& scene : std::span(Current().loaded_).subspan(kActiveScene)) names.push_back(scene->Name());
    return names;
}

bool Scenes::IsLoaded(std::string_view name) {
    return std::ranges::any_of(LoadedNames(),
                               [&](const auto& loaded) { return Strings::EqualIgnoringCase(loaded, name); });
}

// Takes the whole queue at once. Held loads go back into it, and loads that hooks ask for
// meanwhile wait there for the next call. Given single A, held B, single C and additive D, in that
// order, A and B are marked done without loading, and C and D run.
bool Scenes::RunPendingLoads() {
    std::vector<std::shared_ptr<SceneLoad::State>> due;
    for (const auto& load : std::exchange(pending_, {})) {
        load->progress = kHeldProgress;
        if (load->allowed && load->mode == LoadMode::Single) {
            // Whatever was asked for before it, held or not, belonged to the scenes that this load replaces.
            for (const auto& replaced : std::exchange(due, {})) replaced->done = true;
            for (const auto& replaced : std::exchange(pending_, {})) replaced->done = true;
        }
        (load->allowed ? due : pending_).push_back(load);
    }
    for (const auto& load : due) {
        // A failed load is caught here so that the others still run, and it is marked done as
        // well, or whoever awaits it would wait forever.
        try {
            LoadNow(*load);
        } catch (const std::exception& error) {
            World::Current().ReportFault(error.what());
        }
        load->done = true;
    }
    return !due.empty();
}

// Builds the new scene completely before touching the loaded ones, so an unknown name or bad
// content throws while the old scenes still stand.
void Scenes::LoadNow(const SceneLoad::State& load) {
    const auto name = Lookup(load.name);
    if (!name) throw ContentError(fmt::format("unknown scene '{}'", load.name));
    auto built = std::make_unique<Scene>(*name);
    Scene& scene = *built;
    NodeBuilder builder;
    const Value nodes = Content::Current().Resolve(Value(*name), "scenes", "scene");
    for (const Value& node : nodes.Items()) builder.Build(node, scene.Holder());
    builder.Finish();

    World& world = World::Current();
    if (load.mode == LoadMode::Single) {
        // Unloading comes before the list is cut, because destroy hooks may still ask for the
        // active scene. The new scene then takes the second place and so becomes the active one.
        UnloadFrom(kActiveScene);
        loaded_.resize(kActiveScene);
        world.Clock().SceneLoadedAt = world.Clock().Scaled;
    }
    loaded_.push_back(std::move(built));
    // The scene is already in the list, so hooks that run now can find its nodes.
    scene.Holder().SetActive(true);
    world.Broadcast("OnSceneLoaded", [&](Component& component) { component.OnSceneLoaded(scene); });
}

void Scenes::UnloadFrom(size_t first) {
    // Everything goes in one stroke, so that no `OnDestroy` finds half a scene. What the hooks make meanwhile lands in
    // the emptied scenes, and goes in the next round.
    for (bool any = true; any;) {
        Scene leaving("Unloading");
        Node& holder = leaving.Holder();
        holder.SetActive(true);
        // The nodes move to a holder outside the list, so searches through the loaded scenes no
        // longer meet them.
        for (const auto& scene : std::span(loaded_).subspan(first)) {
            for (auto& root : std::exchange(scene->Holder().children_, {})) holder.AddChild(std::move(root));
        }
        // Noted before the holder is destroyed. If the first round destroys nodes and their hooks
        // make none, the second finds nothing and ends the loop.
        any = holder.ChildCount() > 0;
        holder.DestroyNow();
        World::Current().NoteLiveChange();
    }
}

Ref<Node> Scenes::Template(std::string name) {
    return Template(Value().WithMembers({{"template", Value(std::move(name))}}));
}

Ref<Node> Scenes::Template(const Value& instance) {
    Scenes& scenes = Current();
    // The key is the whole instance, so the same template with other values gets an original of
    // its own. The reference into the map stays valid while nested templates add entries.
    Ref<Node>& original = scenes.templatesByKey_[instance.Dump()];
    if (original) return original;

    // Each template has a parent to itself, so that its references cannot stray into another. It is remembered before
    // its fields are read, since templates may refer to each other in a ring.
    const Ref<Node> shelf = Node::Create("", scenes.templates_.Holder());
    try {
        NodeBuilder builder;
        original = builder.Build(instance, *shelf);
        builder.Finish();
    } catch (...) {
        // Destroying the shelf takes a half-built original with it. Its reference then tests
        // false, so the next request builds it anew.
        shelf->DestroyNow();
        throw;
    }
    return original;
}

// Templates are not in this list, so they are not found even when inactive nodes are included.
Ref<Node> Scenes::FindWhere(const std::function<bool(Node&)>& test, Include include) {
    for (const auto& scene : Current().loaded_) {
        if (Ref<Node> found = scene->Holder().FindWhere(test, include)) return found;
    }
    return {};
}

Ref<Node> Scenes::FindNamed(std::string_view name, Include include) {
    return FindWhere([&](Node& node) { return node.Name() == name; }, include);
}

Ref<Node> Scenes::FindNameContaining(std::string_view piece, Include include) {
    return FindWhere([&](Node& node) { return Strings::Contains(node.Name(), piece); }, include);
}

Ref<Node> Scenes::FindTagged(std::string_view tag, Include include) {
    return FindWhere([&](Node& node) { return node.Tag() == tag; }, include);
}

std::vector<Ref<Node>> Scenes::FindAllTagged(std::string_view tag, Include include) {
    std::vector<Ref<Node>> all;
    const auto collect = [&](Node& node) {
        if (node.Tag() == tag) all.emplace_back(node);
        return false;
    };
    FindWhere(collect, include);
    return all;
}

}  // namespace hoplark
