/*
 * Builds, reads and changes values held as a kind, a text, a list of items and a list of members.
 * Floating-point numbers become text through `Decimal`, and the number getters parse the text
 * again, falling back to 0. Additions go through `Edit` or `Add`, which first let `Become` switch
 * the kind, and lookups that find nothing share one null value.
 */
#include "platform/Json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Strings.h"

namespace hoplark {
namespace {

const Json& Null() {
    static const Json null;
    return null;
}

/// The shortest text without an exponent that reads back as this number.
template <class Number>
std::string Decimal(Number number) {
    // The largest double takes 309 digits before the point and the smallest ones over 320
    // characters, so 400 hold any double.
    std::array<char, 400> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed).ptr};
}

}  // namespace

// Formatted as a float, 0.1f becomes '0.1'; widened to double first it would become
// '0.10000000149011612'.
Json::Json(float number) : Json(Decimal(number)) {}

Json::Json(double number) : Json(Decimal(number)) {}

Json Json::Object(std::initializer_list<Member> members) {
    Json object;
    object.kind_ = Kind::Object;
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

Json Json::Array(std::initializer_list<Json> items) {
    Json array;
    array.kind_ = Kind::Array;
    array.items_ = items;
    return array;
}

int Json::AsInt() const {
    const int64_t number = AsInt64();
    return std::in_range<int>(number) ? static_cast<int>(number) : 0;
}

int64_t Json::AsInt64() const {
    // Whole numbers are parsed as such first, as a double would turn 9007199254740993 into
    // 9007199254740992.
    if (const auto exact = Strings::Parse<int64_t>(Strings::Trim(text_))) return *exact;
    const double number = AsDouble();
    // Casting a double outside the range of int64_t is undefined, hence the bound of 2^63.
    return std::abs(number) < 0x1p63 ? static_cast<int64_t>(number) : 0;
}

float Json::AsFloat() const {
    const double number = AsDouble();
    return std::abs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : 0;
}

double Json::AsDouble() const {
    if (kind_ == Kind::Bool) return text_ == "true";
    const double number = Strings::Parse<double>(Strings::Trim(text_)).value_or(0);
    return std::isfinite(number) ? number : 0;
}

bool Json::AsBool() const {
    return Strings::EqualIgnoringCase(text_, "true") || AsDouble() != 0;
}

bool Json::Has(std::string_view key) const {
    return std::ranges::find(members_, key, &Member::first) != members_.end();
}

const Json& Json::operator[](std::string_view key) const {
    const auto member = std::ranges::find(members_, key, &Member::first);
    return member != members_.end() ? member->second : Null();
}

const Json& Json::operator[](size_t index) const {
    return index < items_.size() ? items_[index] : Null();
}

Json& Json::Set(std::string_view key, Json value) {
    Edit(key) = std::move(value);
    return *this;
}

Json& Json::Edit(std::string_view key) {
    Become(Kind::Object);
    const auto member = std::ranges::find(members_, key, &Member::first);
    return member != members_.end() ? member->second : members_.emplace_back(std::string(key), Json()).second;
}

Json& Json::Add(Json item) {
    Become(Kind::Array);
    items_.push_back(std::move(item));
    return *this;
}

bool Json::Remove(std::string_view key) {
    const auto member = std::ranges::find(members_, key, &Member::first);
    if (member == members_.end()) return false;
    members_.erase(member);
    return true;
}

bool Json::operator==(const Json& other) const {
    // Order counts for members, and the kind counts as well: the flag true differs from the text
    // 'true'.
    return kind_ == other.kind_ && text_ == other.text_ && items_ == other.items_ && members_ == other.members_;
}

// Whatever a value of another kind held is dropped: `Add` on the text 'a' leaves an array with
// only the new item.
void Json::Become(Kind kind) {
    if (kind_ == kind) return;
    *this = Json();
    kind_ = kind;
}

}  // namespace hoplark
