/*
 * Reads a score by cutting the text at commas and at each piece's first colon instead of parsing
 * it as JSON, so quotes and outer braces are merely trimmed and other keys skipped.
 */
#include "progression/scores/HighScore.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/Strings.h"

namespace hoplark {
namespace {

std::string_view TrimAll(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

HighScore HighScore::FromText(std::string_view text, std::string gameName) {
    HighScore score;
    score.GameName = std::move(gameName);
    for (const std::string& piece : Strings::Split(TrimAll(text, "{}"), ',')) {
        const size_t colon = piece.find(':');
        // Without a colon, substr() takes the whole piece as the key, and the value is empty.
        const std::string key = Strings::Lower(TrimAll(std::string_view(piece).substr(0, colon), "\" "));
        const std::string_view value =
            colon == std::string::npos ? std::string_view() : TrimAll(std::string_view(piece).substr(colon + 1), "\" ");
        if (key == "score") {
            // The bound of 2^31 keeps the cast within the range of int, and NaN fails the
            // comparison too. 120.9 becomes 120.
            if (const auto number = Strings::Parse<double>(value); number && std::abs(*number) < 2147483648.0)
                score.Score = static_cast<int>(*number);
        } else if (key == "name") {
            score.Name = std::string(value);
        }
    }
    return score;
}

std::string HighScore::ToString() const {
    return fmt::format("HighScore(Name:{}, Score:{}, Rank:{}, GameName:{})", Name, Score, Rank, GameName);
}

}  // namespace hoplark
