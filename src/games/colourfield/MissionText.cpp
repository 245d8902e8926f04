/*
 * Turns the text of the missions into patterns and back. Split takes the elements apart and Parse
 * reads one of them into colour indices, telling a fault in words; Write and Join go the other
 * way. A pattern is indexed [column][row] while the text runs row by row, so Parse and Write both
 * swap the two.
 */
#include "games/colourfield/MissionText.h"

#include <fmt/format.h>

#include "core/text/XML.h"
#include "platform/Strings.h"

namespace hoplark::MissionText {
namespace {

constexpr std::string_view kTag = "Mission";

/// The pieces of a text between separators; a text without one is one piece.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    // Two separators side by side, or one at the end, give an empty piece: "1,2," makes "1", "2"
    // and "". The views point into `text`, which must outlive them.
    std::vector<std::string_view> pieces;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + 1;
    }
}

// The carriage return counts as blank, so that a text with "\r\n" line ends still reads: the last
// cell of its rows arrives as "3\r".
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::string> Split(std::string text) {
    std::vector<std::string> missions;
    int start = 0, end = 0;
    XML::GetBounds(kTag, text, start, end);
    // The loop ends only when GetBounds leaves `end` negative, so it relies on GetValue taking the
    // element it returns out of `text`.
    while (end >= 0) {
        missions.push_back(XML::GetValue(kTag, &text));
        start = end = 0;
        XML::GetBounds(kTag, text, start, end);
    }
    return missions;
}

std::optional<Pattern> Parse(std::string_view mission, int width, int height, int colours, std::string& fault) {
    // A mission written on a line of its own starts with the line break after its opening marker.
    if (mission.starts_with("\r\n")) mission.remove_prefix(2);
    if (mission.starts_with('\n')) mission.remove_prefix(1);
    const std::vector<std::string_view> rows = Pieces(mission, '\n');
    // A line break after the last row adds an empty piece that counts here: with width and height
    // 2, "1,2\n" passes this test and is turned down below for having 1 cell in row 1.
    if (static_cast<int>(rows.size()) < height) {
        fault = fmt::format("has {} rows of the court's {}", rows.size(), height);
        return std::nullopt;
    }
    Pattern pattern(static_cast<size_t>(std::max(width, 0)),
                    std::vector<int>(static_cast<size_t>(std::max(height, 0))));
    for (int row = 0; row < height; ++row) {
        const std::vector<std::string_view> cells = Pieces(rows[static_cast<size_t>(row)], ',');
        if (static_cast<int>(cells.size()) < width) {
            fault = fmt::format("has {} cells in row {} of the court's {}", cells.size(), row, width);
            return std::nullopt;
        }
        for (int column = 0; column < width; ++column) {
            const std::string_view cell = Trimmed(cells[static_cast<size_t>(column)]);
            const auto colour = Strings::Parse<int>(cell);
            if (!colour || *colour < 0 || *colour >= colours) {
                fault = fmt::format("has '{}' at column {}, row {}, where a colour from 0 to {} belongs", cell, column,
                                    row, colours - 1);
                return std::nullopt;
            }
            pattern[static_cast<size_t>(column)][static_cast<size_t>(row)] = *colour;
        }
    }
    return pattern;
}

// The first column's length serves as the height, so no column may be shorter. {{1,2},{3,4}}
// writes the rows "1,3" and "2,4".
std::string Write(const Pattern& pattern) {
    const size_t height = pattern.empty() ? 0 : pattern.front().size();
    std::string text;
    for (size_t row = 0; row < height; ++row) {
        for (size_t column = 0; column < pattern.size(); ++column) {
            if (column > 0) text += ',';
            text += std::to_string(pattern[column][row]);
        }
        text += '\n';
    }
    return text;
}

std::string Join(const std::vector<std::string>& missions) {
    std::string text;
    for (const std::string& mission : missions) text += XML::TagValue(kTag, mission) + "\n";
    return text;
}

}  // namespace hoplark::MissionText
