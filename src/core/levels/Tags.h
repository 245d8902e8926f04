/*
 * Gives the node tags one spelling as compile-time constants; the class holds no state, and a
 * constant's name can differ from its text, as alarm does from "AlarmLight".
 */
#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// The tags by which code finds nodes.
class Tags : public Component {
public:
    static constexpr std::string_view player = "Player";
    static constexpr std::string_view alarm = "AlarmLight";
    static constexpr std::string_view siren = "Siren";
    static constexpr std::string_view gameController = "GameController";
    static constexpr std::string_view mainLight = "MainLight";
    static constexpr std::string_view fader = "Fader";
    static constexpr std::string_view NPC = "NPC";
};

}  // namespace hoplark
