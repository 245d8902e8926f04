/*
 * Supplies the log messages that the SceneSingleton template sends while it looks up or creates an
 * instance, and the component that makes a singleton's node outlive its scene. The reports are
 * static and take the type name as text, because there may be no instance to ask when they are
 * needed.
 */
#include "core/singletons/SceneSingleton.h"

#include "platform/Log.h"

namespace hoplark {

void SceneSingletonBase::OnQuit() {
    DebugLog(fmt::format("[SceneSingleton] Instance '{}' heard of the application quitting", Info().Name()));
}

void SceneSingletonBase::OnDestroy() {
    DebugLog(fmt::format("[SceneSingleton] Instance '{}' is being Destroyed", Info().Name()));
}

void SceneSingletonBase::WarnQuitting(std::string_view type) {
    Log::Warning(
        "[SceneSingleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.",
        type);
}

void SceneSingletonBase::ReportDuplicates(std::string_view type) {
    Log::Error(
        "[SceneSingleton][{}] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopenning the scene might fix it.",
        type);
}

void SceneSingletonBase::ReportMissing(std::string_view type) {
    Log::Error(
        "[SceneSingleton] Instance '{}' Something went wrong and we have no valid instance to return, "
        "returning null.",
        type);
}

void SceneSingletonBase::ReportPersisting(std::string_view type) {
    Log::Info("[SceneSingleton] The object of '{}' now survives scene loads", type);
}

void SingletonPersistor::OnStart() {
    // What is kept is the whole node, so one singleton that wants to persist carries along the
    // others beside it, even those whose PersistBetweenScenes is false.
    for (const Ref<SceneSingletonBase>& singleton : Owner().GetAll<SceneSingletonBase>()) {
        if (!singleton->PersistBetweenScenes()) continue;
        DebugLog(fmt::format("'{}' with the singleton {} now survives scene loads", Owner().Name(),
                             singleton->Info().Name()));
        Owner().KeepAcrossScenes();
    }
}

}  // namespace hoplark
