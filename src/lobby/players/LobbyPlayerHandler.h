#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class LobbyClient;
class LobbyPlayerCustomization;

/// Puts the other players of the backend's list on the lobby's places, once a visit, and shows one bubble at a time:
/// that of the nearest player within `bubbleRange` of the avatar.
class LobbyPlayerHandler : public Component {
public:
    Ref<LobbyClient> lobbyClient;  ///< the shared one when empty
    Ref<Node> player;              ///< whom the bubbles show for; all bubbles show without one
    float bubbleRange = 6;         ///< metres from the avatar

    static void Describe(Schema<LobbyPlayerHandler>& type);

    /// Whether the places have been given their players for this visit.
    bool IsFilled() const { return filled_; }

    void OnStart() override { Start(Fill()); }
    void OnLateFrame() override;

private:
    Routine Fill();

    std::vector<Ref<LobbyPlayerCustomization>> slots_;
    bool filled_ = false;
};

}  // namespace hoplark
