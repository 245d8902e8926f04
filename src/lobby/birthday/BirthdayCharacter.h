#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace hoplark {

class DebugBehaviour;
class Node;

/// One birthday child on the kiosk's list: a name, the look it is dressed in and the time of day its party begins.
/// The list keeps each child as four tagged elements, "Name", "Customization", "Hour" and "Minutes", in that order.
struct BirthdayCharacter {
    static constexpr int kUnsetHour = 24;  ///< a party whose time has not been set yet
    static constexpr const char* kElement = "BirthdayCharacter";

    std::string name;
    std::string customization;  ///< the look, as customisation XML
    int hour = kUnsetHour;      ///< 0 to 23
    int minutes = 0;            ///< 0 to 59
    Ref<Node> avatar;           ///< the dressed figure on its button, in the editor
    Ref<Node> button;           ///< its button in the editor's grid

    BirthdayCharacter() = default;
    /// Reads the stored form; what is missing keeps its default, which is noted in the debug log of `log`.
    explicit BirthdayCharacter(std::string_view stored, const DebugBehaviour* log = nullptr);

    std::string Save() const;

    /// Hours since midnight, as a fraction.
    float StartTime() const { return static_cast<float>(hour) + static_cast<float>(minutes) / 60.0f; }
    /// As "02:30 PM"; a party with no time set reads "12:00 PM".
    std::string TimeText() const;

    /// A typed name without the angle brackets that would open or close a tag of the list.
    static std::string CleanName(std::string_view typed);
    /// The text between the first opening and the first closing tag of that name after it, or nothing.
    static std::string_view Element(std::string_view text, std::string_view tag, bool* found = nullptr);
    /// Every "BirthdayCharacter" element of a stored list, in order.
    static std::vector<std::string_view> SplitList(std::string_view list);
    /// The pieces point into the list, which must outlive them.
    static std::vector<std::string_view> SplitList(const std::string&& list) = delete;
    /// The hour of a 12-hour clock ("12" for noon and midnight), two digits.
    static std::string TwelveHour(int hour);
};

}  // namespace hoplark
