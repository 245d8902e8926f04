/*
 * Drives the game one fixed frame at a time: the clock moves first, then systems run stage by
 * stage, with component hooks and routines between the stages. Objects are destroyed and scenes
 * loaded in Settle, near the frame's end, when no hook is walking the components. Starts and hooks
 * share one cached list of live components, which is rebuilt when liveVersion_ has moved. An
 * exception from a system becomes a logged fault, so the systems after it still run.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/routines/Scheduler.h"
#include "platform/EnumNames.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr size_t kMostFaultsKept = 20;

World* gCurrent = nullptr;

}  // namespace

World::World(uint64_t seed) {
    if (gCurrent) throw std::logic_error("a second world is made while the first exists");
    gCurrent = this;
    Dice() = RandomStream(seed);
    scheduler_ = std::make_unique<Scheduler>(clock_);
    scenes_ = std::make_unique<Scenes>();
}

void World::Quit() {
    // The flag is set before the hooks run, so a second call, such as the destructor's, does not
    // run them again.
    if (!std::exchange(quitting_, true)) Broadcast("OnQuit", [](Component& component) { component.OnQuit(); });
    scenes_->UnloadFrom(0);
}

World::~World() {
    Quit();
    buried_.clear();
    scheduler_.reset();
    scenes_.reset();
    Content::Current().ReleaseAssets();
    systems_.clear();
    // The newest service goes first, since it may use older ones: a service that asks for another
    // in its constructor is adopted after it. Its table entry is cleared before it is destroyed,
    // when the local pair leaves the loop body.
    while (!services_.empty()) {
        const auto [number, service] = std::move(services_.back());
        services_.pop_back();
        servicesByNumber_[number] = nullptr;
    }
    gCurrent = nullptr;
}

World& World::Current() {
    if (!gCurrent) throw std::logic_error("the engine is used while there is no world");
    return *gCurrent;
}

bool World::Exists() {
    return gCurrent != nullptr;
}

void World::RunFrame() {
    if (held_) return RunHeldFrame();
    ++clock_.Frame;
    clock_.Delta = kFrameSeconds * clock_.Scale;
    clock_.Scaled += static_cast<double>(clock_.Scale) / 60;
    // Counted in steps, not seconds: a scale of 0.5 gives a step every second frame, and 2.5 gives
    // two steps, then three.
    unsimulated_ += clock_.Scale;

    RunStage(Stage::Input);
    RunStage(Stage::UiEvents);
    RunStarts();
    RunPhysicsSteps();
    RunHook("OnFrame", &Component::OnFrame);
    scheduler_->Run(Scheduler::Pass::Frame);
    RunStage(Stage::Navigation);
    RunStage(Stage::Animation);
    RunHook("OnLateFrame", &Component::OnLateFrame);
    RunStage(Stage::Layout);
    RunStage(Stage::Presentation);
    RunStage(Stage::GuiBegin);
    RunHook("OnGui", &Component::OnGui);
    RunStage(Stage::GuiEnd);
    RunStage(Stage::Drawing);
    scheduler_->Run(Scheduler::Pass::EndOfFrame);
    Settle();
    RunStage(Stage::FrameEnd);
}

void World::RunHeldFrame() {
    for (const Stage stage : {Stage::Input, Stage::Presentation, Stage::Drawing, Stage::FrameEnd}) {
        for (size_t i = 0; i < systems_.size(); ++i) {
            if (!systems_[i]->RunsWhileHeld()) continue;
            try {
                systems_[i]->Run(stage);
            } catch (const std::exception& error) {
                ReportFault(fmt::format("{} stage: {}", EnumName(stage), error.what()));
            }
        }
    }
}

void World::RunPhysicsSteps() {
    constexpr double kSlack = 1e-6;
    // Hooks and routines that ask for the delta during a step get the step's length. The frame's
    // own scaled delta comes back afterwards for OnFrame.
    const float frameDelta = std::exchange(clock_.Delta, kFrameSeconds);
    clock_.InPhysicsStep = true;
    // The slack lets a sum that rounding left at 0.9999999 count as a whole step instead of
    // waiting a frame. What remains may therefore be slightly below zero, and carries over.
    for (; unsimulated_ + kSlack >= 1; unsimulated_ -= 1) {
        RunStage(Stage::StepBegin);
        RunHook("OnPhysicsStep", &Component::OnPhysicsStep);
        RunStage(Stage::Simulation);
        scheduler_->Run(Scheduler::Pass::PhysicsStep);
        RunStage(Stage::StepEnd);
    }
    clock_.InPhysicsStep = false;
    clock_.Delta = frameDelta;
}

void World::Settle() {
    RunPendingDestruction();
    // What a new scene disposes of as it is created, such as a second copy of a service, goes before it can start.
    if (scenes_->RunPendingLoads()) RunPendingDestruction();
    // Memory is freed last, when no hook or routine of this frame can still be running in a buried
    // object.
    buried_.clear();
}

void World::RunStage(Stage stage) {
    // By index, because a system may install another while it runs, which grows the vector. The
    // new one then runs in this same stage.
    for (size_t i = 0; i < systems_.size(); ++i) {
        try {
            systems_[i]->Run(stage);
        } catch (const std::exception& error) {
            ReportFault(fmt::format("{} stage: {}", EnumName(stage), error.what()));
        }
    }
}

World::ComponentList World::LiveComponents() {
    if (std::exchange(listedVersion_, liveVersion_) != liveVersion_) {
        std::vector<Component*> list;
        list.reserve(live_ ? live_->size() : 0);
        for (const auto& scene : scenes_->loaded_) scene->Holder().GatherComponents(list, Include::Active);
        std::erase_if(list, [](const Component* component) { return !component->live_; });
        // A new list replaces the old one, which is not altered, so a caller still walking the old
        // list keeps it intact.
        live_ = std::make_shared<const std::vector<Component*>>(std::move(list));
    }
    return live_;
}

void World::RunHook(std::string_view name, void (Component::*hook)()) {
    const ComponentList list = LiveComponents();
    for (Component* component : *list) {
        // Checked for each component at its turn, since an earlier one may have disabled it. One
        // enabled after this frame's starts has not started, so its hooks wait until the next
        // frame.
        if (component->live_ && component->started_) component->Guard(name, [&] { (component->*hook)(); });
    }
}

void World::Broadcast(std::string_view hook, const std::function<void(Component&)>& call) {
    const ComponentList list = LiveComponents();
    for (Component* component : *list) {
        // Unlike RunHook, this does not ask whether the component has started, so these hooks can
        // come before OnStart.
        if (component->live_) component->Guard(hook, [&] { call(*component); });
    }
}

void World::RunStarts() {
    // What a start makes or enables starts in this frame too.
    for (bool any = true; any && startedVersion_ != liveVersion_;) {
        any = false;
        // Noted before the walk, so that a change made by any OnStart differs from it and brings
        // another pass. If A's start enables B, the second pass starts B; a pass that starts
        // nothing ends the loop.
        startedVersion_ = liveVersion_;
        const ComponentList list = LiveComponents();
        for (Component* component : *list) {
            if (!component->live_ || component->started_ || component->doomed_ || component->Owner().IsDoomed())
                continue;
            // Marked before the call, so a start that throws is not tried again.
            component->started_ = any = true;
            component->Guard("OnStart", [&] { component->OnStart(); });
        }
    }
}

void World::DestroyLater(const SceneObject& object, float delay) {
    constexpr double kSlack = 1e-4;
    // The slack keeps rounding from costing a frame. As a float, 0.1 is slightly more than six
    // frames of 1/60 s, and without slack the object would last until the seventh.
    doomed_.push_back({AnyRef(&object), clock_.Scaled + delay - kSlack});
}

void World::RunPendingDestruction() {
    // By index, because one destruction may ask for more.
    for (size_t i = 0; i < doomed_.size(); ++i) {
        if (doomed_[i].due > clock_.Scaled) continue;
        // The entry is emptied before the destruction, which may grow the vector, and an empty
        // entry is what the final sweep removes. If the object was already destroyed, as when it
        // was asked for twice, the target is null and nothing happens.
        SceneObject* object = std::exchange(doomed_[i].object, {}).Target();
        if (auto* node = dynamic_cast<Node*>(object)) {
            node->DestroyNow();
        } else if (object) {
            static_cast<Component*>(object)->DestroyNow();
        }
    }
    std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.object; });
}

void World::SetFocus(bool focused) {
    Broadcast("OnFocus", [&](Component& component) { component.OnFocus(focused); });
}

void World::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused) return;
    Broadcast("OnPause", [&](Component& component) { component.OnPause(paused); });
}

void World::ReportFault(std::string message) {
    Log::Write(Log::Level::Error, message);
    // Every fault is logged, but only the first 20 are kept until TakeFaults empties the list.
    if (faults_.size() < kMostFaultsKept) faults_.push_back(std::move(message));
}

size_t World::NextServiceNumber() {
    // A type's number is the same in every world, while each world has its own table of services.
    static size_t count = 0;
    return count++;
}

void World::Adopt(size_t number, std::shared_ptr<void> service) {
    // The table only grows. Number 5 in a table of three makes it six long, and the gaps stay
    // null, which FindService reports as not yet made.
    servicesByNumber_.resize(std::max(servicesByNumber_.size(), number + 1));
    if (servicesByNumber_[number]) throw std::logic_error("a service is installed after its first use");
    servicesByNumber_[number] = service.get();
    services_.emplace_back(number, std::move(service));
}

}  // namespace hoplark
