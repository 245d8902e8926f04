#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class BertGame;
class Image;
class Label;

/// The colour field's Versus scoreboard: how many cells the player and the rivals own, a bar split between the two
/// colours, and who leads, so that a child sees at a glance which colour is whose and who is winning. The leader's
/// line bumps when the lead changes hands.
class VersusBoard : public Component {
public:
    Ref<BertGame> game;  ///< the scene's game when left empty
    Ref<Label> playerCount, rivalCount, leadText;
    Ref<Image> playerShare;  ///< filled by the player's share of the painted cells, over a bar of the rivals' colour
    Ref<Animator> leadAnimation;  ///< its trigger "Bump" fires when the lead changes
    std::string playerLeads = "You lead!";
    std::string rivalsLead = "Rivals lead!";
    std::string level = "Neck and neck!";

    static void Describe(Schema<VersusBoard>& type);

    void OnFrame() override;

private:
    int leader_ = 0;  ///< -1 the rivals lead, 0 nobody, 1 the player
};

}  // namespace hoplark
