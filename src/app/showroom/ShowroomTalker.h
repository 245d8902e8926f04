#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class InputField;
class Label;

/// A bystander in the showroom who babbles a line while it is typed out in a bubble.
class ShowroomTalker : public Component {
public:
    Ref<Animator> Figure;
    Ref<Node> Bubble;
    Ref<Label> Words;
    Ref<InputField> Prompt;

    static void Describe(Schema<ShowroomTalker>& type);

    void Say(std::string line);
    /// Says what the player has typed into the prompt, and empties it.
    void SayPrompt();

private:
    Routine Speak(std::string line);
};

}  // namespace hoplark
