/*
 * Passes the game's dialogue calls on to the runner and the data manager, and emits the runner's
 * events again as the lobby's own. Its state is a service of the world. Listeners may connect
 * before Initialize, since events() creates the signals on first use, but the globals are bound
 * and the relays set up by Initialize.
 */
#include "lobby/dialogue/DialogueSystem.h"

#include "engine/scene/World.h"
#include "lobby/dialogue/DialogueDataManager.h"

namespace hoplark {
namespace {

struct State {
    bool ready = false;
    std::unique_ptr<DialogueEvents> events;
    std::vector<std::function<void()>> unsubscribe;  ///< from the runtime's events
};

State& Shared() {
    return World::Current().Service<State>();
}

// The handler asks for events() at each emission and captures just the member pointer. The stored
// undo refers to the runner's event itself, so that event must still exist when the undo runs.
template <class... Args, class Target>
void Relay(DialogueEvent<Args...>& from, Target DialogueEvents::*to) {
    const int id = from.Subscribe([to](const Args&... args) { (DialogueSystem::events().*to).Emit(args...); });
    Shared().unsubscribe.push_back([&from, id] { from.Unsubscribe(id); });
}

}  // namespace

void DialogueSystem::Initialize() {
    State& state = Shared();
    if (state.ready) return;
    events();
    DialogueDataManager::Initialize();
    // After SetReady(false), Initialize runs again; without this the old relays would stay and
    // each event would be emitted twice. The exchange empties the list before Relay fills it anew.
    for (const auto& unsubscribe : std::exchange(state.unsubscribe, {})) unsubscribe();
    DialogueRunnerEvents& runtime = DialogueRunner::Current().events;
    Relay(runtime.started, &DialogueEvents::started);
    Relay(runtime.ended, &DialogueEvents::ended);
    Relay(runtime.suddenlyEnded, &DialogueEvents::instantlyEnded);
    Relay(runtime.textPhase, &DialogueEvents::textPhase);
    Relay(runtime.windowClose, &DialogueEvents::windowClose);
    Relay(runtime.waitStart, &DialogueEvents::waitStart);
    Relay(runtime.waitComplete, &DialogueEvents::waitComplete);
    Relay(runtime.message, &DialogueEvents::message);
    // Set last, so code waiting for ready() finds the globals bound and the relays in place. If
    // loading throws, the flag stays false and a later call tries again.
    state.ready = true;
}

bool DialogueSystem::ready() {
    return Shared().ready;
}

void DialogueSystem::SetReady(bool ready) {
    // Changes the flag alone: the data and the relays stay as they are until the next Initialize.
    Shared().ready = ready;
}

DialogueEvents& DialogueSystem::events() {
    std::unique_ptr<DialogueEvents>& events = Shared().events;
    if (!events) events = std::make_unique<DialogueEvents>();
    return *events;
}

void DialogueSystem::StartDialogue(int dialogue, std::function<void()> finished) {
    DialogueRunner::Current().Start(dialogue, std::move(finished));
}

void DialogueSystem::StartDialogue(LobbyDialogues dialogue, std::function<void()> finished) {
    StartDialogue(static_cast<int>(dialogue), std::move(finished));
}

void DialogueSystem::ContinueDialogue(int choice) {
    DialogueRunner::Current().Continue(choice);
}

void DialogueSystem::EndDialogue() {
    DialogueRunner::Current().End();
}

void DialogueSystem::SetGlobalBoolean(int index, bool value) {
    DialogueDataManager::SetGlobalBoolean(index, value);
}

bool DialogueSystem::GetGlobalBoolean(int index) {
    return DialogueDataManager::GetGlobalBoolean(index);
}

void DialogueSystem::SetGlobalFloat(int index, float value) {
    DialogueDataManager::SetGlobalFloat(index, value);
}

float DialogueSystem::GetGlobalFloat(int index) {
    return DialogueDataManager::GetGlobalFloat(index);
}

void DialogueSystem::SetGlobalString(int index, std::string value) {
    DialogueDataManager::SetGlobalString(index, std::move(value));
}

std::string DialogueSystem::GetGlobalString(int index) {
    return DialogueDataManager::GetGlobalString(index);
}

}  // namespace hoplark
