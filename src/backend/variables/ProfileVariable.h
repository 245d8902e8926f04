#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace hoplark {

class ProfileVariables;

/// Any of the values that a variable can hold, in the form in which it is stored.
struct VariableText {
    VariableText() = default;
    VariableText(std::string value) : text(std::move(value)) {}
    VariableText(std::string_view value) : text(value) {}
    VariableText(const char* value) : text(value) {}
    VariableText(bool value) : text(value ? "1" : "0") {}
    VariableText(int value) : text(std::to_string(value)) {}
    VariableText(float value);
    VariableText(Color value);

    std::string text;
};

/// One named value of the player's profile, such as the name, the home park or a piece of the avatar's look. All who
/// ask the profile client for a name share one object. Any thread may read it; the setters are for the main thread.
class ProfileVariable {
public:
    static constexpr int NbFlags = 32;

    virtual ~ProfileVariable() = default;

    /// A stand-in that lives in memory only, for play without a profile.
    static std::shared_ptr<ProfileVariable> CreateNonPersistent(std::string name, VariableText def = {});
    static constexpr int GetNbFlagVariables(int flags) { return (flags + NbFlags - 1) / NbFlags; }

    std::string value() const;
    /// When the value was set, in Unix milliseconds; 0 for a default.
    uint64_t timestamp() const;

    std::string asString() const { return value(); }
    /// A text that is no such number reads as 0.
    int asInt() const;
    float asFloat() const;
    bool asBool() const { return asInt() != 0; }
    Color asColor() const;
    bool GetFlag(int i) const { return (asInt() & FlagBit(i)) != 0; }

    // These stamp the value with the time and send it to the backend.

    void SetString(std::string text) { Write(std::move(text)); }
    void SetInt(int number) { Write(number); }
    void SetFloat(float number) { Write(number); }
    void SetBool(bool on) { Write(on); }
    void SetColor(Color colour) { Write(colour); }
    void SetFlag(int i, bool on) { SetInt(on ? asInt() | FlagBit(i) : asInt() & ~FlagBit(i)); }

    bool operator==(const ProfileVariable& other) const { return idx == other.idx; }
    bool Equals(const ProfileVariable& other) const { return *this == other; }
    int GetHashCode() const { return idx; }

    const int idx;  ///< from 0 in the order of registration; negative if non-persistent
    const std::string name;
    const bool nonPersistent = idx < 0;

protected:
    ProfileVariable(int index, std::string fullName) : idx(index), name(std::move(fullName)) {}

    void overwrite(std::string value, uint64_t timestamp);
    virtual void Write(VariableText value) = 0;

private:
    static int FlagBit(int i) { return 1 << (i & (NbFlags - 1)); }

    mutable std::mutex mutex_;
    std::string value_;
    uint64_t timestamp_ = 0;
    mutable std::optional<int> cachedInt_;
    mutable std::optional<float> cachedFloat_;
};

/// A variable with what its keeper needs to know of it. The fields are guarded by the keeper's lock.
class ProfileVariableClient : public ProfileVariable {
public:
    ProfileVariableClient(int index, std::string fullName, std::string defaultValue);

    using ProfileVariable::overwrite;

    std::string def;
    bool unordered = false;              ///< writes are batched, rather than one transaction each
    bool readOnly = false;               ///< the backend owns it: writes stay on this device
    ProfileVariables* keeper = nullptr;  ///< null if non-persistent, or once the profile client is gone

private:
    void Write(VariableText value) override;
};

}  // namespace hoplark
