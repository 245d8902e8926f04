#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class LobbyClient;
class LobbyPlayerCustomization;

/// Puts the other players of the backend's list on the lobby's places, once a visit, and shows one bubble at a time:
/// that of the nearest player within `bubbleRange` of the avatar. Figures farther than `drawRange` from the camera are
/// left out of the picture, which has room for only so many from across the hall.
class LobbyPlayerHandler : public Component {
public:
    Ref<LobbyClient> lobbyClient;  ///< the shared one when empty
    Ref<Node> player;              ///< whom the bubbles show for; all bubbles show without one
    /// The lobby's other world buttons, whose group the screen fades during a dialogue or a menu: the bubbles follow.
    Ref<Node> worldLayer;
    /// The news banner at the top of the screen: while it shows, the bubbles stand aside rather than lie under it.
    Ref<Node> banner;
    float bubbleRange = 6;  ///< metres from the avatar
    float drawRange = 19;   ///< metres from the camera

    static void Describe(Schema<LobbyPlayerHandler>& type);

    /// Whether the places have been given their players for this visit.
    bool IsFilled() const { return filled_; }

    void OnStart() override { Start(Fill()); }
    void OnLateFrame() override;

private:
    Routine Fill();
    void ShowNearestBubble();
    void HideFarFigures();
    void FadeWithTheWorldLayer();

    std::vector<Ref<LobbyPlayerCustomization>> slots_;
    bool filled_ = false;
};

}  // namespace hoplark
