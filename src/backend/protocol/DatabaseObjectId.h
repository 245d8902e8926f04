#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hoplark {

/// The twelve bytes by which the backend knows a device, a profile, a quest or a product; 24 hex digits as text.
/// An id that was never set is the null id, all zeros.
class DatabaseObjectId {
public:
    static constexpr size_t kBytes = 12;

    /// As `FromString` reads it.
    static DatabaseObjectId Parse(std::string_view s);
    /// Nothing unless the text is exactly 24 hex digits. For ids that must not be made up.
    static std::optional<DatabaseObjectId> TryParse(std::string_view s);
    static std::string GenerateAsString();

    /// Makes this a fresh id out of the time, the machine, the process and a counter. Needs a `Platform`.
    void Generate();
    /// An empty text gives a fresh id, or with `nullable` the null id; another wrong length is logged and gives a fresh
    /// id. Throws std::invalid_argument for 24 characters that are not hex digits.
    void FromString(std::string_view s, bool nullable = false);

    std::string ToString() const;
    bool IsNull() const { return *this == DatabaseObjectId(); }
    bool Equals(const DatabaseObjectId& other) const { return *this == other; }
    int GetHashCode() const;

    auto operator<=>(const DatabaseObjectId&) const = default;

private:
    std::array<uint8_t, kBytes> data_{};
};

}  // namespace hoplark

template <>
struct std::hash<hoplark::DatabaseObjectId> {
    size_t operator()(const hoplark::DatabaseObjectId& id) const { return static_cast<size_t>(id.GetHashCode()); }
};
