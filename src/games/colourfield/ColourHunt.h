#pragma once

#include <array>
#include <functional>

#include "engine/math/Math.h"

namespace hoplark {

class CourtPositioning;
class RandomStream;

/// How the hunting opponent of the colour field chooses: which colour it is after, which free cell of that colour it
/// heads for, and its next hop there, around the cells that other jumpers hold. A direction (x, y) leads from (column,
/// row) to (column + x, row - y), as the jump controller reads its bot input.
class ColourHunt {
public:
    /// The colour shown on a cell, by index column + row x width.
    using ColourOf = std::function<int(int cell)>;

    int width = 0, height = 0;
    ColourOf colourOf;
    const CourtPositioning* grid = nullptr;  ///< who holds which cell; "free" means free there
    bool problemSolve = false;               ///< a sidestep when the straight way is blocked

    int CellCount() const { return width * height; }

    /// 1, the player's colour, once the player owns more cells than are neutral and more than the opponent; else 0.
    static int WantedColour(const std::array<int, 3>& counts);
    /// An odd stride, with a random sign, that visits every cell of the court in a cyclic walk.
    int Stride(RandomStream& random) const;
    /// The first free cell of the wanted colour on a cyclic walk from `from`; `current` when there is none.
    int NextTarget(int from, int current, int wanted, int stride) const;
    /// The hop from `from` towards `target`.
    Vec2 Direction(int from, int target) const;

private:
    bool Free(int column, int row) const;
    int ColourAt(int column, int row) const;
};

}  // namespace hoplark
