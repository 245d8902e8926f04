/*
 * Loads the dialogue book and gives each of its globals a variable, kept in the profile or in
 * memory. Initialize builds the whole set, stores it in the world's service and then points the
 * runner at it. From then on the runner reaches the globals through ProfileGlobals, which calls
 * the same static accessors as the rest of the game, so both sides see one value.
 */
#include "lobby/dialogue/DialogueDataManager.h"

#include <fmt/format.h>

#include "backend/ProfileClient.h"
#include "engine/content/Content.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/scene/World.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr std::string_view kPrefix = "DialogueDataManager : ";

DialogueData& Shared() {
    return World::Current().Service<DialogueData>();
}

/// What the runtime reads and writes the globals through.
class ProfileGlobals : public DialogueGlobals {
public:
    // Each access goes back to the manager instead of holding variables, so after another
    // Initialize it reaches the new ones.
    bool GetBoolean(int index) const override { return DialogueDataManager::GetGlobalBoolean(index); }
    void SetBoolean(int index, bool value) override { DialogueDataManager::SetGlobalBoolean(index, value); }
    float GetFloat(int index) const override { return DialogueDataManager::GetGlobalFloat(index); }
    void SetFloat(int index, float value) override { DialogueDataManager::SetGlobalFloat(index, value); }
    std::string GetText(int index) const override { return DialogueDataManager::GetGlobalString(index); }
    void SetText(int index, std::string value) override {
        DialogueDataManager::SetGlobalString(index, std::move(value));
    }
};

// The kind decides which type the result holds. A Float with the text " 1.5 " is trimmed and gives
// 1.5, while "abc" logs a warning and gives 0. Text globals return the untrimmed default, so their
// outer spaces survive.
VariableText ParseDefault(const DialogueGlobal& global) {
    const std::string_view text = Strings::Trim(global.defaultText);
    switch (global.kind) {
        case GlobalKind::Boolean:
            if (const auto flag = Strings::ParseBool(text)) return *flag;
            Log::Warning("{}Global Boolean {} did not parse correctly, defaulting to false", kPrefix, global.index);
            return false;
        case GlobalKind::Float:
            if (const auto number = Strings::Parse<float>(text)) return *number;
            Log::Warning("{}Global Float {} did not parse correctly, defaulting to 0", kPrefix, global.index);
            return 0.f;
        default: return global.defaultText;
    }
}

std::vector<std::shared_ptr<ProfileVariable>> Bind(const std::vector<DialogueGlobal>& globals,
                                                   const Ref<ProfileClient>& client) {
    std::vector<std::shared_ptr<ProfileVariable>> variables;
    // One variable is added for each global, in list order, whichever branch is taken. The
    // accessors index by that position, so skipping an entry would shift those after it.
    for (const DialogueGlobal& global : globals) {
        VariableText value = ParseDefault(global);
        if (global.persistent && client) {
            variables.push_back(client->AccessVariable(global.name, std::move(value)));
        } else {
            variables.push_back(ProfileVariable::CreateNonPersistent(global.name, std::move(value)));
        }
    }
    return variables;
}

}  // namespace

void DialogueDataManager::Initialize(const std::string& folder) {
    const Ref<ProfileClient> client = ProfileClient::Instance();
    if (!client) Log::Error("{}there is no profile client: the persistent globals live in memory only", kPrefix);
    // Built in a local first: if loading or binding throws, the shared data keeps its earlier
    // contents.
    DialogueData data{.dialogues = DialogueBook::Load(Content::Current(), folder)};
    data.globalVariables = {.booleans = Bind(data.dialogues->booleans, client),
                            .floats = Bind(data.dialogues->floats, client),
                            .strings = Bind(data.dialogues->texts, client)};
    Shared() = std::move(data);
    // Comes after the shared data is replaced, so that whatever the runner reads through the
    // adapter is already the new set.
    DialogueRunner::Current().Use(Shared().dialogues, std::make_shared<ProfileGlobals>());
}

const DialogueData& DialogueDataManager::Data() {
    return Shared();
}

void DialogueDataManager::SetGlobalBoolean(int index, bool value) {
    // A negative index converts to a huge unsigned one, so at() throws for it too. The other
    // accessors rely on the same check.
    Shared().globalVariables.booleans.at(index)->SetBool(value);
}

bool DialogueDataManager::GetGlobalBoolean(int index) {
    return Shared().globalVariables.booleans.at(index)->asBool();
}

void DialogueDataManager::SetGlobalFloat(int index, float value) {
    Shared().globalVariables.floats.at(index)->SetFloat(value);
}

float DialogueDataManager::GetGlobalFloat(int index) {
    return Shared().globalVariables.floats.at(index)->asFloat();
}

void DialogueDataManager::SetGlobalString(int index, std::string value) {
    Shared().globalVariables.strings.at(index)->SetString(std::move(value));
}

std::string DialogueDataManager::GetGlobalString(int index) {
    return Shared().globalVariables.strings.at(index)->asString();
}

}  // namespace hoplark
