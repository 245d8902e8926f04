/*
 * Takes a component through its life by a handful of flags. `EnsureCreated` gives it its
 * `OnCreate`, and `Refresh` then works out whether it should be live and calls a hook only when
 * that changes. `NotifyDestroyed` and `Retire` take it down again. Hooks run through `Guard`, so
 * an exception in one does not stop the caller's remaining work.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"
#include "engine/scene/routines/Scheduler.h"
#include "engine/scene/routines/Task.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {

void Component::Describe(Schema<Component>& type) {
    type.Field("Enabled", &Component::enabled_).Action("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Refresh();
}

void Component::EnsureCreated() {
    if (created_ || dying_ || !owner_->IsActive()) return;
    // `created_` is set ahead of the hook, so that a way back here from `OnCreate` does not run it
    // twice.
    created_ = creating_ = true;
    Guard("OnCreate", [this] { OnCreate(); });
    creating_ = false;
}

void Component::Refresh() {
    // Until its own turn to be created has come and gone, a switched component only remembers the switch.
    const bool live = created_ && !creating_ && enabled_ && !dying_ && owner_->IsActive();
    if (live == live_) return;
    // Stored before the hook runs: one that flips the switch comes back into `Refresh`, which must
    // find the new state.
    live_ = live;
    World::Current().NoteLiveChange();
    if (live) {
        Guard("OnEnable", [this] { OnEnable(); });
    } else {
        Guard("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Destroy() {
    if (std::exchange(doomed_, true)) return;
    World::Current().DestroyLater(*this, 0);
}

void Component::DestroyNow() {
    if (dying_) return;
    NotifyDestroyed();
    Retire();
    owner_->Remove(*this);
}

void Component::NotifyDestroyed() {
    if (std::exchange(dying_, true)) return;
    // With `dying_` now set, this finds the component no longer live, so `OnDisable` comes before
    // `OnDestroy`.
    Refresh();
    if (created_) Guard("OnDestroy", [this] { OnDestroy(); });
}

void Component::Retire() {
    StopRoutines();
    CancelCalls();
    Expire(owner_->Name());
}

Running Component::Start(Routine routine) {
    if (dying_ || !owner_->IsActive()) {
        Log::Warning("{} on '{}' cannot start a routine while it is inactive", info_->Name(), owner_->Path());
        return {};
    }
    return World::Current().Routines().Start(*this, std::move(routine));
}

Running Component::CallAfter(float delay, std::function<void()> call) {
    // A period of 0 means a single call.
    return CallEvery(delay, 0, std::move(call));
}

Running Component::CallEvery(float firstDelay, float period, std::function<void()> call) {
    if (dying_) return {};
    return World::Current().Routines().Schedule(*this, firstDelay, period, std::move(call));
}

void Component::StopRoutines() {
    EndTasks(false);
}

void Component::CancelCalls() {
    EndTasks(true);
}

void Component::EndTasks(bool calls) {
    // Goes through a copy, so that the list may change while tasks end.
    for (const auto& task : std::vector(tasks_)) {
        if (task->isCall == calls) task->End();
    }
}

void Component::ReportFailure(std::string_view what, const std::exception_ptr& failure) const {
    std::string reason = "an unknown exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    World::Current().ReportFault(fmt::format("{} of {} on '{}': {}", what, info_->Name(), owner_->Path(), reason));
}

}  // namespace hoplark
