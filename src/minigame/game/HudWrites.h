#pragma once

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/ui/text/Label.h"

// How the game base writes to its HUD, whose parts a scene may leave out.
namespace hoplark::HudWrites {

inline void Write(const Ref<Label>& label, const std::string& text) {
    if (label) label->Text = text;
}

/// Only on an animator at work: a hidden part of the HUD keeps its state.
inline void Play(const Ref<Animator>& animation, std::string_view state) {
    if (animation && animation->IsLive()) animation->Play(state);
}

}  // namespace hoplark::HudWrites
