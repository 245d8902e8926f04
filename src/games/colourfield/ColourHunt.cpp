/*
 * Turns the court's colour counts and its occupied cells into one hop at a time. `WantedColour`
 * gives the colour that `NextTarget` seeks on a cyclic walk with the step from `Stride`, and
 * `Direction` reduces the way there to a single hop. No method changes the object, so the caller
 * carries target and stride from hop to hop.
 */
#include "games/colourfield/ColourHunt.h"

#include <numeric>

#include "engine/math/Random.h"
#include "games/colourfield/BertGame.h"
#include "minigame/court/CourtPositioning.h"

namespace hoplark {
namespace {

constexpr int kStrideChoices = 5;  ///< strides 1, 3 ... 9
constexpr int kStrideDraws = 32;   ///< a court whose size every stride divides walks cell by cell

int SignOf(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

// Both comparisons are strict, so a tie falls to the neutral cells: counts 5, 5, 2 give 0, and 4,
// 5, 2 give 1.
int ColourHunt::WantedColour(const std::array<int, 3>& counts) {
    const bool steal = counts[1] > counts[0] && counts[1] > counts[2];
    return steal ? 1 : 0;
}

int ColourHunt::Stride(RandomStream& random) const {
    const int cells = std::max(CellCount(), 1);
    int stride = 1;
    // A stride that shares a factor with the count would walk only some of the cells and miss the others.
    for (int draw = 0; draw < kStrideDraws; ++draw) {
        const int odd = 2 * random.Range(0, kStrideChoices) + 1;
        // On 15 cells only 7 passes, as 3, 5 and 9 share a factor with 15; a drawn 1 is drawn
        // again.
        if (odd > 1 && std::gcd(odd, cells) == 1) {
            stride = odd;
            break;
        }
    }
    return random.Range(0, 2) == 0 ? stride : -stride;
}

int ColourHunt::NextTarget(int from, int current, int wanted, int stride) const {
    const int cells = CellCount();
    if (cells <= 0 || !grid) return current;
    int position = from;
    for (int i = 0; i < cells; ++i) {
        // A negative remainder stays negative in C++, hence the second one: from 2 with stride -3
        // on 16 cells, -1 becomes 15.
        position = ((position + stride) % cells + cells) % cells;
        if (grid->Available(position) && colourOf(position) == wanted) return position;
    }
    return current;
}

bool ColourHunt::Free(int column, int row) const {
    return grid && grid->Available(column, row);
}

int ColourHunt::ColourAt(int column, int row) const {
    return colourOf(column + row * width);
}

Vec2 ColourHunt::Direction(int from, int target) const {
    if (width <= 0) return Vec2(0);
    const int column = from % width, row = from / width;
    const int dx = SignOf(target % width - column), dy = SignOf(target / width - row);
    // One cell at most on each axis: at width 4, from 5 to 15 is column 1, row 1 towards 3, 3, so
    // the hop is (1, -1).
    const int nextColumn = column + dx, nextRow = row + dy;
    const auto hop = [](int x, int y) { return Vec2(static_cast<float>(x), static_cast<float>(y)); };
    if (dx != 0 && dy != 0) {
        // A diagonal hop onto a cell it already owns wastes a landing when a straight one paints.
        if (Free(nextColumn, nextRow) && ColourAt(nextColumn, nextRow) != BertGame::kOpponentColour)
            return hop(dx, -dy);
        if (Free(nextColumn, row)) return hop(dx, 0);
        if (Free(column, nextRow)) return hop(0, -dy);
        if (Free(nextColumn, nextRow)) return hop(dx, -dy);
        return Vec2(0);
    }
    if (Free(nextColumn, nextRow)) return hop(dx, -dy);
    if (!problemSolve) return Vec2(0);
    if (dx != 0) {
        // The sidestep still gains the column and drifts one row, trying the lower row index
        // first.
        if (row > 0 && Free(nextColumn, row - 1)) return hop(dx, 1);
        if (row + 1 < height && Free(nextColumn, row + 1)) return hop(dx, -1);
    } else {
        if (column > 0 && Free(column - 1, nextRow)) return hop(-1, -dy);
        if (column + 1 < width && Free(column + 1, nextRow)) return hop(1, -dy);
    }
    return Vec2(0);
}

}  // namespace hoplark
