#pragma once

#include <fmt/format.h>
#include "platform/Strings.h"

namespace hoplark {

// Small helpers that make texts.

namespace StringExtensions {

inline std::string StripPrefix(std::string_view str, std::string_view prefix, bool ignoreCase = true) {
    const std::string_view start = str.substr(0, prefix.size());
    if (ignoreCase ? Strings::EqualIgnoringCase(start, prefix) : start == prefix) str.remove_prefix(prefix.size());
    return std::string(str);
}

/// `parameters` are the further members as JSON text. Nothing is escaped.
inline std::string JSonCommand(std::string_view parameters, std::string_view commandName) {
    return fmt::format(R"({{"cmd":"{}",{}}})", commandName, parameters);
}

}  // namespace StringExtensions

namespace ListExtensions {

/// "{1, 2}".
template <class T>
std::string Report(const std::vector<T>& list) {
    const std::string text = fmt::format("{{{}", fmt::join(list, ", "));
    return text.substr(0, text.find_last_not_of(", ") + 1) + "}";
}

/// "{1:3, 2:}", with "<None>" where the first list is the shorter.
template <class T>
std::string Report(const std::vector<T>& list, const std::vector<T>& otherList) {
    std::vector<std::string> pairs;
    for (size_t i = 0; i < std::max(list.size(), otherList.size()); ++i) {
        pairs.push_back((i < list.size() ? fmt::to_string(list[i]) : "<None>") + ":" +
                        (i < otherList.size() ? fmt::to_string(otherList[i]) : ""));
    }
    return Report(pairs);
}

}  // namespace ListExtensions

}  // namespace hoplark
