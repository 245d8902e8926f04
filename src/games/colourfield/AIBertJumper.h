#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "engine/scene/routines/Routine.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

class BertGame;
class CourtPositioning;
class PlayerController;

/// The hunting opponent of the colour field's Versus: it steers its own avatar's jump controller cell by cell towards
/// a free cell of the colour it is after (neutral cells, or the player's once the player leads), and paints every cell
/// it lands on in the opponent's colour. It holds cells in the court's occupancy grid as it goes, from the moment it
/// chooses a hop, so that it never hops onto a cell another jumper holds, and the navigators that share the grid keep
/// off its cells. It stands before its `PlayerController` on the node, to see each landing.
class AIBertJumper : public DebugBehaviour {
public:
    Ref<PlayerController> playerController;  ///< found on the node when left empty
    Ref<BertGame> miniGame;                  ///< the scene's game when left empty
    Ref<CourtPositioning> courtPositions;    ///< on the game's node when left empty
    float dirDistance = 1.3f;                ///< metres above the bed over which a hop holds its landing cell
    bool problemSolve = false;               ///< sidestep when the straight way is held

    // What it is doing.
    bool playing = false;
    int targetField = -1;    ///< the cell it heads for
    int lastField = -1;      ///< the cell it last landed on and painted
    bool gaveInput = false;  ///< the hop from the cell it is on has been chosen
    Vec2 lastDirection{0};

    static void Describe(Schema<AIBertJumper>& type);

    /// The hop to make at the next landing, choosing a new target first when it stands on its own.
    Vec2 GiveDirection();

    /// Whether a game in this state has played to its end: it shows GameOver for one frame only.
    static bool Ended(MiniGame::eGameStates state);

    void OnStart() override;
    void OnFrame() override;

private:
    Routine StartUp();
    /// Holds the cell that a hop in this direction comes down on, as the hop is chosen.
    void HoldHopCell(Vec2 direction);
};

}  // namespace hoplark
