#pragma once

namespace hoplark {

/// The lobby's dialogues by the number that each has in its file under content/dialogue.
enum class LobbyDialogues {
    NPC_ROUNCING_RIOT = 0,
    NPC_ZOVEZE = 1,
    NPC_CUSTOMIZATION = 2,
    NPC_CHECK_IN = 3,
    NPC_JANITOR = 4,
    NPC_HELPDESK = 5,
    NPC_BASKET = 6,
    NPC_FOAM = 7,
    NPC_AR = 8,
    NPC_FLIPPY = 9,
    LOCKEDGAME = 10,
    NPC_DEZODEDOD = 11,
};

}  // namespace hoplark
