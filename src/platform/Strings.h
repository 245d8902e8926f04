#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The text operations that the standard library lacks. Case and blanks are those of ASCII.
namespace hoplark::Strings {

std::string Lower(std::string_view text);
/// Lower-cased whatever the locale, for what people write: beyond ASCII, the capitals of the Latin, Greek and Cyrillic
/// alphabets become their small letters too. Bytes that are no sound UTF-8 stay as they are.
std::string LowerText(std::string_view text);
std::string Upper(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
/// "true" or "false" in any case; none for anything else.
std::optional<bool> ParseBool(std::string_view text);
bool Contains(std::string_view text, std::string_view piece);
std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Empty pieces stay, so there is always one more piece than there are separators.
std::vector<std::string> Split(std::string_view text, char separator);

/// The characters of UTF-8 text. Each byte that is no part of a sound sequence reads as U+FFFD.
std::u32string Characters(std::string_view text);
/// A number that is no character is written as U+FFFD.
std::string ToUtf8(std::u32string_view characters);

/// The number that the whole of `text` spells, whatever the locale.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace hoplark::Strings
