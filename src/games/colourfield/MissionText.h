#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text in which colour-field missions are kept, read by the game and written by the mission maker: any number of
// elements "<Mission>...</Mission>", each the rows of a pattern separated by line breaks, row 0 first, and in each
// row the cells' colour indices separated by commas, column 0 first.
namespace hoplark::MissionText {

/// A pattern's colour indices, [column][row].
using Pattern = std::vector<std::vector<int>>;

/// The contents of every mission element, in the order of the text.
std::vector<std::string> Split(std::string text);

/// The first `height` rows and the first `width` cells of each; what follows them is ignored. Nothing, with the fault
/// in `fault`, for a mission that is short, holds something other than a number, or names a colour outside
/// [0, `colours`).
std::optional<Pattern> Parse(std::string_view mission, int width, int height, int colours, std::string& fault);

/// A pattern as a mission's content: each row's cells joined by commas, each row followed by a line break.
std::string Write(const Pattern& pattern);

/// The whole text: each mission in its element, followed by a line break.
std::string Join(const std::vector<std::string>& missions);

}  // namespace hoplark::MissionText
