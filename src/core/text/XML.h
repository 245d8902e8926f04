#pragma once

#include <string>
#include <string_view>

namespace hoplark::XML {

// Single elements of the XML-like text in which looks, birthdays and levels are kept. They are found by plain search:
// no attributes, no nesting, no escaping.

/// Searches from `start`. The two become the places where the opening and the closing marker begin, or -1.
void GetBounds(std::string_view tag, std::string_view text, int& start, int& end);
/// Of the first such element; empty if there is none.
std::string GetValue(std::string_view tag, std::string_view text);
/// Also cuts the element out of the text, so that the next call finds the next one.
std::string GetValue(std::string_view tag, std::string* text);
std::string TagValue(std::string_view tag, std::string_view value);

}  // namespace hoplark::XML
