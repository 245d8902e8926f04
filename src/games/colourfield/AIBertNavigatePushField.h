#pragma once

#include "minigame/player/NavigatePushField.h"

namespace hoplark {

class BertGame;

/// The wandering opponent of the colour field's Versus: the tap navigator with no finger. After a random think it
/// picks a random cell, lets the navigator's route carry its avatar there hop by hop, and paints every cell it comes
/// down on in the opponent's colour, taking back at once a cell the player repaints under its feet. It stands before
/// its `PlayerController` on the node, to see each landing.
class AIBertNavigatePushField : public NavigatePushField {
public:
    Ref<BertGame> miniGameBert;
    bool playing = false;
    bool isAlive = true;
    courtPositionInfo lastIndexCheck;  ///< the place last painted
    int lastInterestField = 0;         ///< that cell's stored interest right after
    int startCell = 0;                 ///< the cell the avatar starts on
    float startOffsetRange = 2;        ///< at most this many seconds after play begins before it moves
    Vec2 thinkTimeRange{0.2f, 1.2f};   ///< seconds of thought before each new destination; (0, 0) for none
    float relativeRotation = 0;        ///< degrees of yaw of the court's start point

    static void Describe(Schema<AIBertNavigatePushField>& type);

    /// Plans a route to a place, or with (0, 0, 0) to a random cell.
    Routine SetNewWayPoint(Vec3 target);

    void OnFrame() override;

protected:
    Routine StartUp() override;

private:
    /// Paints the cell it stands on, unless it did and nobody has repainted it since.
    void PaintUnderfoot();
    Vec3 RandomCellPosition();
};

}  // namespace hoplark
