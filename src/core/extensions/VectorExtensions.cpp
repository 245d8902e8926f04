/*
 * Turns texts and loosely typed values into three-component vectors, and compares directions by
 * the cosine of the angle between them. Both text readers share one component reader and differ in
 * where brackets come off: around each part, or around the whole text before it is split. Loose
 * values take another way, through exact type checks that end in a number, zero or an exception.
 */
#include "core/extensions/VectorExtensions.h"

#include <stdexcept>
#include "platform/Strings.h"

namespace hoplark {

namespace {

std::string_view Strip(std::string_view text, std::string_view signs) {
    // For a text of signs alone, the min turns npos into the length, which empties the view;
    // below, npos + 1 wraps to 0. The result is then empty and nothing throws.
    text.remove_prefix(std::min(text.find_first_not_of(signs), text.size()));
    return text.substr(0, text.find_last_not_of(signs) + 1);
}

std::optional<float> ReadNumber(std::string_view text) {
    text = Strings::Trim(text);
    // The bool counts as 0 or 1, so one leading plus is skipped: "+2.5" is parsed as "2.5".
    return Strings::Parse<float>(text.substr(text.starts_with('+')));
}

bool ReadComponents(std::string_view text, std::string_view aroundEach, Vec3& vector) {
    // Cleared before the count is checked, so a text with two parts gives zero, and "(1, x, 3)"
    // leaves (1, 0, 0).
    vector = Vec3(0);
    const std::vector<std::string> parts = Strings::Split(text, ',');
    if (parts.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        const auto number = ReadNumber(Strip(parts[i], aroundEach));
        if (!number) return false;
        vector[i] = *number;
    }
    return true;
}

template <class... Numbers>
std::optional<float> AnyNumber(const std::any& value) {
    std::optional<float> number;
    // The pointer form of any_cast gives null unless the held type matches exactly, so types that
    // don't match leave the number untouched.
    const auto take = [&](const auto* held) {
        if (held) number = static_cast<float>(*held);
    };
    (take(std::any_cast<Numbers>(&value)), ...);
    return number;
}

float ToFloat(const std::any& value) {
    if (!value.has_value()) return 0;
    // int64_t is long on some platforms and long long on others; listing both covers a long long
    // held on either.
    auto number =
        AnyNumber<float, double, int8_t, uint8_t, int16_t, uint16_t, int, unsigned, int64_t, uint64_t, long long>(
            value);
    if (const auto* text = std::any_cast<std::string>(&value)) number = ReadNumber(*text);
    if (const auto* text = std::any_cast<const char*>(&value)) number = ReadNumber(*text);
    // A text that could not be parsed ends here too, since it leaves the number empty.
    if (!number) throw std::invalid_argument("a vector's component is not a number");
    return *number;
}

}  // namespace

bool Vector3Extensions::EqualDirection(Vec3 self, Vec3 other, float angleEpsilonDegrees) {
    // The cosine falls as the angle grows, so a larger dot product means a smaller angle. At 60
    // degrees the dot product is 0.5, which passes the default limit of cos 90, about 0.
    return std::cos(Radians(angleEpsilonDegrees)) <= Dot(Normalized(self), Normalized(other));
}

bool Vector3Extensions::OppositeDirection(Vec3 self, Vec3 other, float angleEpsilonDegrees) {
    return Dot(Normalized(self), Normalized(other)) <= std::cos(Radians(180 - angleEpsilonDegrees));
}

float Vector3Extensions::GetNormalizedValueBetweenPositions(Vec3 pos, Vec3 minPos, Vec3 maxPos, Vec3& projectedPoint) {
    constexpr float kShortestWay = 1e-7f;
    projectedPoint = Project(pos, Normalized(maxPos - minPos));
    const float fromMin = Distance(projectedPoint, minPos);
    // With minPos (2, 0, 0), maxPos (6, 0, 0) and pos (3, 5, 0), the projected point is (3, 0, 0)
    // and the result 1 / (1 + 3) = 0.25. The lower bound keeps the divisor above zero when both
    // distances are zero.
    return Clamp01(fromMin / std::max(kShortestWay, fromMin + Distance(projectedPoint, maxPos)));
}

bool Vector3Extensions::TryParse(std::string_view str, Vec3& vect) {
    return ReadComponents(str, "()", vect);
}

bool Vector3Extensions::ParseJSon(std::string_view value, Vec3& position) {
    return ReadComponents(Strip(value, "[]"), "", position);
}

Vec3 ObjectExtension::ToVector3(const std::any& obj) {
    if (const auto* vector = std::any_cast<Vec3>(&obj)) return *vector;
    if (const auto* list = std::any_cast<std::vector<std::any>>(&obj)) return ToVector3(*list);
    return Vec3(0);
}

Vec3 ObjectExtension::ToVector3(const std::vector<std::any>& list) {
    return list.size() == 3 ? Vec3(ToFloat(list[0]), ToFloat(list[1]), ToFloat(list[2])) : Vec3(0);
}

}  // namespace hoplark
