#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace hoplark {

/// The characters of the lobby that hand out quests in person. It only holds them, for whoever walks the player to
/// one.
class QuestGivers : public Component {
public:
    std::vector<Ref<Node>> NPCs;

    static void Describe(Schema<QuestGivers>& type);
};

}  // namespace hoplark
