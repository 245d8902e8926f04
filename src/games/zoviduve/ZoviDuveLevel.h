#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace hoplark {

/// One level of the foam-cube game as a line of its level file: "cubes;seconds;damaged;jumper;jumper...". The share
/// of damaged cubes counts in 101 (a roll of 0 to 100 below it), and each jumper field is that background jumper's
/// routine for the level, 0 or anything that is not a number leaving it still.
struct ZoviDuveLevel {
    int requiredBlocks = 0;
    float seconds = 0;
    int badPercentage = 0;
    std::vector<int> jumps;  ///< one for each jumper field, 0 for still

    /// A line of two fields or fewer is a blank, a comment or a header, and no level.
    static bool IsLevelLine(std::string_view line);
    /// Empty when the first three fields are not an integer, a decimal number and an integer.
    static std::optional<ZoviDuveLevel> Read(std::string_view line);
    /// The file's lines, split on line feeds.
    static std::vector<std::string_view> Lines(std::string_view text);
};

}  // namespace hoplark
