#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Strings.h"

// The names of an `enum class`'s values as they stand in the code, so that content and logs need no second list.
namespace hoplark {

/// Names are known for the values from -1 up to this one. Specialise it for an enumeration that goes further.
template <class Enum>
inline constexpr int kLastNamedValue = 40;

namespace detail {

/// The compiler spells the function "... [with auto Value = Shape::Round; ...]", or "(Shape)7" for a nameless value.
template <auto Value>
constexpr std::string_view SpelledName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("Value = "));
    text = text.substr(0, text.find_first_of(";]"));
    text.remove_prefix(text.find_last_of(":)") + 1);
    return text[0] == '-' || (text[0] >= '0' && text[0] <= '9') ? std::string_view() : text;
}

template <class Enum, int... Index>
constexpr auto NamesOf(std::integer_sequence<int, Index...>) {
    return std::array{SpelledName<static_cast<Enum>(Index - 1)>()...};
}

template <class Enum>
inline constexpr auto kNames = NamesOf<Enum>(std::make_integer_sequence<int, kLastNamedValue<Enum> + 2>());

}  // namespace detail

/// Empty for a value that has no name.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<size_t>(static_cast<long long>(value) + 1);
    return index < detail::kNames<Enum>.size() ? detail::kNames<Enum>[index] : std::string_view();
}

/// Ignores case.
template <class Enum>
std::optional<Enum> EnumFromName(std::string_view name) {
    for (int value = -1; const std::string_view candidate : detail::kNames<Enum>) {
        if (!candidate.empty() && Strings::EqualIgnoringCase(candidate, name)) return static_cast<Enum>(value);
        ++value;
    }
    return std::nullopt;
}

}  // namespace hoplark
