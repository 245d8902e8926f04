#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/variables/ProfileVariable.h"
#include "engine/dialogue/DialogueBook.h"

namespace hoplark {

/// The dialogues' globals, each kind by index. Persistent ones are the profile's variables.
struct DialogueGlobalVariables {
    std::vector<std::shared_ptr<ProfileVariable>> booleans;
    std::vector<std::shared_ptr<ProfileVariable>> floats;
    std::vector<std::shared_ptr<ProfileVariable>> strings;
};

struct DialogueData {
    std::shared_ptr<const DialogueBook> dialogues;
    DialogueGlobalVariables globalVariables;
};

/// Loads the dialogues and binds each of their globals to a profile variable, so that those the content marks
/// persistent are kept in the player's profile. Binding again, as a restart of the profile client does, replaces all.
/// For the main thread.
class DialogueDataManager {
public:
    /// Needs the profile client; without one, the persistent globals live in memory only. `folder` holds the content.
    static void Initialize(const std::string& folder = "dialogue");
    static const DialogueData& Data();

    // An index outside its list throws std::out_of_range. Every write to a persistent global goes to the profile.
    static void SetGlobalBoolean(int index, bool value);
    static bool GetGlobalBoolean(int index);
    static void SetGlobalFloat(int index, float value);
    static float GetGlobalFloat(int index);
    static void SetGlobalString(int index, std::string value);
    static std::string GetGlobalString(int index);
};

}  // namespace hoplark
