#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "progression/players/LobbyPlayerInfo.h"

namespace hoplark {

class Label;

/// One place in the lobby where another player stands: the figure, dressed in that player's look (or the place's own
/// look when nobody stands there), and a speech bubble with the player's name and a line about their last game.
class LobbyPlayerCustomization : public Component {
public:
    static constexpr int kDefaultTexts = 10;

    std::string customizationXML;  ///< the place's own look, as designers write looks
    Ref<Node> characterRoot;       ///< the figure to dress
    Ref<Node> textBox;             ///< the speech bubble, if any
    LobbyPlayerInfo info;
    /// Said by a player whose last game has no line of its own.
    std::array<std::string, kDefaultTexts> defaultTexts = {
        "You look great!",
        "Hey, nice to see you here!",
        "Check out my sweet outfit!",
        "Do you see those floating letters?",
        "That janitor looks suspicious..",
        "Rick is full of useful information",
        "How did that kid get up there?",
        "Nice workout you did!",
        "Check my score on the scoreboard",
        "Those epic outfits give you super powers",
    };

    static void Describe(Schema<LobbyPlayerCustomization>& type);

    /// Dresses the figure in `info`'s look, and shows the bubble when someone stands here.
    void Customize();
    void ShowTextBox();
    void DisplayLastGame(Label& textField);
    /// Whether someone stands here, so that the bubble may show when the avatar comes near.
    bool HasPlayer() const { return !info.profile.IsNull(); }

    void OnCreate() override;

private:
    void ReadDefaultLook();
};

}  // namespace hoplark
