#pragma once

#include <vector>

#include "minigame/items/CoinBase.h"

namespace hoplark {

class MiniGame;

/// A coin that will not stay put: it hops from its cell to a free neighbouring one, hovering high or low between
/// hops, and holds still while the game is paused or frozen.
class CoinMoving : public CoinBase {
public:
    enum class eDirection { Straight, Diagonal, AllDirections };
    enum class eState { None, Checking, Moving, Idle };

    std::vector<Vec2> Directions{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    eDirection Direction = eDirection::AllDirections;
    eState State = eState::Checking;
    float HighPoint = 3;      ///< metres above the cell of a high stop
    float Speed = 0.1f;       ///< what the per-frame step grows by a second, metres
    float RotationSpeed = 5;  ///< share of the remaining turn taken a second
    int MaxSteps = 3;
    Vec2 HoverIdleTime{1, 3};  ///< seconds
    bool checkCollision = false;
    Ref<CourtPlacer> courtPlacer;
    Ref<MiniGame> miniGame;
    int placerIndex = -1;
    int currentCellPos = 0;
    int LastCell = 0;
    Vec3 Target{0};
    Quat TargetRotation{1, 0, 0, 0};
    int intSteps = 0;
    float _currentIdleTime = 0;
    float _idleTime = 0;
    float intSpeed = 0;  ///< metres a frame
    bool BackToLastCell = false;

    static void Describe(Schema<CoinMoving>& type);

    void StartHook() override;
    bool CheckDirection(Vec2 step);
    void CheckCollision();
    int CurrentCellPosition(int itemIndex);
    int CurrentItemPosition(int cellIndex);

    void OnFrame() override;

private:
    Vec3 Raised(Vec3 cell);
    Node& Root() { return Parent ? *Parent : Owner(); }
};

}  // namespace hoplark
