#pragma once

#include <string>

namespace hoplark {

/// Where the dialogues' global variables are kept: the game binds them to whatever it likes, such as the player's
/// profile. Each kind is addressed by its index in the content's list of that kind; an index outside it throws
/// std::out_of_range.
class DialogueGlobals {
public:
    virtual ~DialogueGlobals() = default;

    virtual bool GetBoolean(int index) const = 0;
    virtual void SetBoolean(int index, bool value) = 0;
    virtual float GetFloat(int index) const = 0;
    virtual void SetFloat(int index, float value) = 0;
    virtual std::string GetText(int index) const = 0;
    virtual void SetText(int index, std::string value) = 0;
};

}  // namespace hoplark
