/*
 * Converts a birthday child between its fields and the tagged text of the stored list, and formats
 * its time for display. Reading goes through Element, a plain search for an opening and a closing
 * tag, not an XML parser; SplitList uses it to cut a list into children, and the constructor to
 * cut a child into fields.
 */
#include "lobby/birthday/BirthdayCharacter.h"

#include <charconv>

#include <fmt/format.h>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {
namespace {

std::string Tagged(std::string_view tag, std::string_view value) {
    return fmt::format("<{0}>{1}</{0}>", tag, value);
}

/// A whole decimal number, or nothing.
bool ReadNumber(std::string_view text, int& into) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" parses as 12 with the end
    // short of the text's end, and is refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    into = value;
    return true;
}

}  // namespace

BirthdayCharacter::BirthdayCharacter(std::string_view stored, const DebugBehaviour* log) {
    if (stored.empty()) return;
    name = CleanName(Element(stored, "Name"));
    customization = std::string(Element(stored, "Customization"));
    if (!ReadNumber(Element(stored, "Hour"), hour)) {
        hour = kUnsetHour;
        if (log) log->DebugLog("No Hour Set");
    }
    if (!ReadNumber(Element(stored, "Minutes"), minutes)) {
        minutes = 0;
        if (log) log->DebugLog("No Minutes Set");
    }
}

std::string BirthdayCharacter::Save() const {
    // Cleaned here as well, since name is a public field and a bracket in it could break the list
    // apart.
    return Tagged("Name", CleanName(name)) + Tagged("Customization", customization) +
           Tagged("Hour", std::to_string(hour)) + Tagged("Minutes", std::to_string(minutes));
}

std::string BirthdayCharacter::TwelveHour(int hour) {
    // 0 and 12 both give "12", 13 gives "01".
    const int onDial = hour % 12;
    return fmt::format("{:02}", onDial == 0 ? 12 : onDial);
}

std::string BirthdayCharacter::TimeText() const {
    return fmt::format("{}:{:02} {}", TwelveHour(hour), minutes, hour > 11 ? "PM" : "AM");
}

std::string BirthdayCharacter::CleanName(std::string_view typed) {
    std::string clean;
    clean.reserve(typed.size());
    for (const char c : typed) {
        if (c != '<' && c != '>') clean += c;
    }
    return clean;
}

std::string_view BirthdayCharacter::Element(std::string_view text, std::string_view tag, bool* found) {
    const std::string open = fmt::format("<{}>", tag);
    const std::string close = fmt::format("</{}>", tag);
    if (found) *found = false;
    const size_t start = text.find(open);
    if (start == std::string_view::npos) return {};
    const size_t from = start + open.size();
    const size_t end = text.find(close, from);
    if (end == std::string_view::npos) return {};
    if (found) *found = true;
    return text.substr(from, end - from);
}

std::vector<std::string_view> BirthdayCharacter::SplitList(std::string_view list) {
    std::vector<std::string_view> entries;
    const std::string close = fmt::format("</{}>", kElement);
    for (;;) {
        bool found = false;
        const std::string_view entry = Element(list, kElement, &found);
        // The flag, not the text, ends the loop: an element with nothing in it is still an entry.
        if (!found) break;
        entries.push_back(entry);
        // Drops all up to the end of the closing tag. For a first entry of 40 characters that is
        // 19 + 40 + 20 = 79.
        list.remove_prefix(static_cast<size_t>(entry.data() - list.data()) + entry.size() + close.size());
    }
    return entries;
}

}  // namespace hoplark
