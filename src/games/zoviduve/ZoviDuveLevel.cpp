/*
 * Turns the text of a level file into levels: `Lines` cuts it into lines, `IsLevelLine` tells
 * levels from other lines by their field count, and `Read` converts the fields. The views returned
 * by `Lines` point into the caller's text, which must outlive them.
 */
#include "games/zoviduve/ZoviDuveLevel.h"

#include <charconv>

namespace hoplark {
namespace {

// The carriage return is here because splitting on line feeds leaves one at the end of each line
// of a file with Windows line ends.
constexpr std::string_view kBlank = " \t\r";

// Keeps empty parts, so "10;30;" gives three, the last one empty, and an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::string_view Trim(std::string_view field) {
    const size_t first = field.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(kBlank) - first + 1);
}

/// The whole field as a number, or nothing.
template <class T>
std::optional<T> Number(std::string_view field) {
    field = Trim(field);
    T value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // `from_chars` stops at the first character it cannot use, so the end is checked too: "12x" is
    // refused rather than read as 12.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string_view> ZoviDuveLevel::Lines(std::string_view text) {
    return Split(text, '\n');
}

bool ZoviDuveLevel::IsLevelLine(std::string_view line) {
    return Split(line, ';').size() > 2;
}

std::optional<ZoviDuveLevel> ZoviDuveLevel::Read(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, ';');
    if (fields.size() <= 2) return std::nullopt;
    const auto cubes = Number<int>(fields[0]);
    const auto seconds = Number<float>(fields[1]);
    const auto damaged = Number<int>(fields[2]);
    if (!cubes || !seconds || !damaged) return std::nullopt;
    ZoviDuveLevel level{*cubes, *seconds, *damaged, {}};
    // A bad jumper field becomes 0 instead of being dropped, so the fields after it stay with
    // their own jumpers.
    for (size_t i = 3; i < fields.size(); ++i) level.jumps.push_back(Number<int>(fields[i]).value_or(0));
    return level;
}

}  // namespace hoplark
