/*
 * Finds, reads, cuts out and writes single tagged elements, with GetBounds doing the searching for
 * both forms of GetValue.
 */
#include "core/text/XML.h"

#include <fmt/format.h>

namespace hoplark::XML {

void GetBounds(std::string_view tag, std::string_view text, int& start, int& end) {
    // A failed find returns npos, which the cast turns into -1.
    start = static_cast<int>(text.find(fmt::format("<{}>", tag), start));
    end = start < 0 ? -1 : static_cast<int>(text.find(fmt::format("</{}>", tag), start));
}

std::string GetValue(std::string_view tag, std::string_view text) {
    int start = 0, end = 0;
    GetBounds(tag, text, start, end);
    if (end < 0) return {};
    // In "x<a>hi</a>" start is 1 and end is 6, so the value begins at 1 + 1 + 2 = 4 and is 2 long.
    const size_t first = start + tag.size() + std::string_view("<>").size();
    return std::string(text.substr(first, end - first));
}

std::string GetValue(std::string_view tag, std::string* text) {
    int start = 0, end = 0;
    GetBounds(tag, *text, start, end);
    const std::string value = GetValue(tag, *text);
    // Rebuilding the element gives its full length, markers included. An opening marker without a
    // closing one leaves the text as it was.
    if (end >= 0) text->erase(start, TagValue(tag, value).size());
    return value;
}

std::string TagValue(std::string_view tag, std::string_view value) {
    return fmt::format("<{0}>{1}</{0}>", tag, value);
}

}  // namespace hoplark::XML
