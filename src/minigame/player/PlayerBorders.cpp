// The jump controller at the court's padded walls: a jump at the wall and the bounce back, or a walk along the pads.
#include <cmath>

#include "engine/render/effects/ParticleEffect.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

/// How far a wall stands beyond the outer cells, in cell spacings (2.25 m on the 3 m court).
constexpr float kWallReach = 0.75f;

// Leaves height out, so a probe above the court compares fairly with cells and pads. The root is
// not taken because only the order matters: an offset of (3, 5, 4) gives 25.
float SquaredFlat(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.z * d.z;
}

}  // namespace

// Picks the point a step at the wall aims for. An avatar already on the pads looks
// padTraceDistance ahead of itself; otherwise the point lies on the wall beyond the current cell.
// With pads the nearest landing place is then searched for, and without them the avatar hops to
// the wall point itself.
void PlayerController::BorderPosition(Vec2 step, bool isOnBorder) {
    const Vec3 direction = StepWorld(step);
    const Vec3 centre = AvatarCenter();
    const Vec3 probe{centre.x, CourtHeight + 1, centre.z};
    const bool usePads = Court && Court->useBorderPositions && !Court->borderPositions.empty();
    if (isOnBorder && usePads) {
        FindNearestBorderPosition(probe + direction * padTraceDistance);
        return;
    }
    // The padded wall stands a fixed way beyond the outer cells, so it is found from the court's own spacing.
    float spacing = 3;
    // The first two cells are neighbours, so their distance is the spacing; the 3 m above serves
    // only a court with fewer than two cells.
    if (Court && Court->CellPositions.size() > 1) {
        spacing = Distance(Court->CellPositions[0], Court->CellPositions[CellsWide() > 1 ? 1 : CellsWide()]);
    }
    const Vec3 cell = CellWorld(CellIndex);
    // StepWorld returns a unit direction, so on a 3 m court the point is 2.25 m from the cell's
    // centre for diagonal steps too.
    const Vec3 wall = Vec3(cell.x, CourtHeight, cell.z) + direction * spacing * kWallReach;
    if (usePads) {
        FindNearestBorderPosition(wall);
    } else {
        StartMove(HoptoCell(wall, true));
    }
}

// Chooses between the nearest cell and the nearest pad, and starts the hop there. It needs a court
// with at least one cell, since the first is read without a test.
void PlayerController::FindNearestBorderPosition(Vec3 probe) {
    const std::vector<Vec3>& cells = Court->CellPositions;
    int bestCell = 0;
    float best = SquaredFlat(cells[0], probe);
    for (int i = 1; i < static_cast<int>(cells.size()); ++i) {
        if (const float d = SquaredFlat(cells[i], probe); d < best) {
            best = d;
            bestCell = i;
        }
    }
    int bestPad = -1;
    // The search goes on from the best cell distance, so a pad wins only when strictly nearer.
    // With a cell 2 m away (4 squared), a pad at 1.5 m (2.25) wins and one at 2 m loses.
    for (int i = 0; i < static_cast<int>(Court->borderPositions.size()); ++i) {
        if (const float d = SquaredFlat(Court->borderPositions[i], probe); d < best) {
            best = d;
            bestPad = i;
        }
    }
    if (bestPad >= 0) {
        borderIndex = bestPad;
        borderWalk = true;
        State = eStates::BorderWalk;
        // A pad hop is flatter and floatier than a bounce: the defaults give about 46.7 degrees
        // and a gravity of 17.8. CellIndex stays on the cell last used, so heights are still
        // measured from that bed.
        _initJump = JumpAngle / 1.5f;
        _initGravity = BorderGravity / 2.25f;
        StartMove(HoptoCell(Court->borderPositions[bestPad], true));
    } else {
        // Index and grid position must change together, because later steps start from both.
        CellIndex = bestCell;
        CellPos = OldCellPos = IndexToCellPos(bestCell);
        borderWalk = false;
        State = eStates::BorderBounce;
        _initJump = BorderAngle;
        _initGravity = BorderGravity;
        StartMove(HoptoCell(cells[bestCell], false));
    }
}

// Leaves the pads towards the court's middle, along one axis only. The search at the end may still
// find a pad nearest and begin another walk, so borderWalk is cleared before it, not after.
void PlayerController::EndBorderWalk() {
    borderWalk = false;
    const Vec3 from = borderIndex >= 0 && borderIndex < static_cast<int>(Court->borderPositions.size())
                          ? Court->borderPositions[borderIndex]
                          : Avatar->Position();
    Vec3 toMiddle = CellWorld(static_cast<int>(Court->CellPositions.size()) / 2) - from;
    toMiddle.y = 0;
    toMiddle = Normalized(toMiddle);
    const auto unit = [](float v) { return v > 0 ? 1.f : -1.f; };
    // The longer part decides: a flat offset of (4, 0, -1) gives (1, 0, 0), and equal parts take
    // the z axis.
    const Vec3 axis =
        std::abs(toMiddle.x) > std::abs(toMiddle.z) ? Vec3(unit(toMiddle.x), 0, 0) : Vec3(0, 0, unit(toMiddle.z));
    const Vec3 centre = AvatarCenter();
    FindNearestBorderPosition(Vec3(centre.x, CourtHeight + 1, centre.z) + axis * padTraceDistance);
}

// Chooses the cell a bounce lands on from the current cell and the last step, then starts the hop.
// A cell off the court is never taken; if none fits, the avatar comes down on the cell it already
// has.
void PlayerController::CheckRicochet(int jumpCells) {
    const Vec2 from = CellPos;
    const Vec2 step = LastDirection;
    const auto onCourt = [&](Vec2 cell) {
        return cell.x >= 0 && cell.x < CellsWide() && cell.y >= 0 && cell.y < CellsHigh();
    };
    const auto take = [&](Vec2 cell) {
        CellPos = cell;
        // Cells count along the rows, so on a court 3 wide (1, 2) becomes 7.
        CellIndex = RoundToInt(cell.x + cell.y * CellsWide());
    };
    float factor = 1;
    if (step.x == 0 || step.y == 0) {
        // A straight bounce gives back the cells beyond the first: from (2, 1) with step (1, 0)
        // and two cells it lands on (1, 1), and with one cell it stays on (2, 1).
        const Vec2 back = from - step * static_cast<float>(jumpCells - 1);
        if (onCourt(back)) take(back);
    } else {
        factor = 0.95f;
        // Order matters, as the first cell on the court wins. On a 3 by 3 court with step (1, 1),
        // a bounce from (2, 0) goes to (2, 2), while one from (2, 1) finds the first two off the
        // court and takes (1, 2).
        const Vec2 mirrors[] = {{from.x, from.y + 2 * step.y},
                                {from.x + 2 * step.x, from.y},
                                {from.x - step.x, from.y + step.y},
                                {from.x + step.x, from.y - step.y}};
        bool mirrored = false;
        for (const Vec2& cell : mirrors) {
            if (onCourt(cell)) {
                take(cell);
                factor = 0.85f;
                mirrored = true;
                break;
            }
        }
        // This is the corner case: from (2, 2) with step (1, 1) all four mirrors are off the
        // court, so a one-cell jump stays on (2, 2) and a longer one returns to (1, 1).
        if (!mirrored && onCourt(from - step)) {
            take(jumpCells == 1 ? from : from - step);
            factor = 1;
        }
        if (CellPos != from && RicochetParticle) {
            RicochetParticle->SetRotation(Avatar->Rotation());
            PlayEffect(RicochetParticle, Avatar->Position());
        }
    }
    if (const Ref<PlayerStats> stats = Stats()) ++stats->wallBounces;
    _initGravity = oneCellBounce ? BorderGravity : Gravity;
    // The factor lowers the launch angle: a mirrored bounce at 70 degrees leaves at 59.5.
    _initJump = factor * (oneCellBounce ? BorderAngle : JumpAngle);
    // Drops the power and fast descent gained by an earlier press, so the bounce starts without
    // either.
    _initUpForce = 0;
    _initDownForce = 0;
    StartMove(HoptoCell(CellWorld(CellIndex), false));
}

}  // namespace hoplark
