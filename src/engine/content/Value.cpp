/*
 * Implements the immutable values that content is made of. Each holds a shared payload, the kind
 * that says what the payload is, and the place it was written. The With methods and Without build
 * a new value through Holding, which passes the place on, while the readers check the kind before
 * they touch the payload. Every failed check ends in Fail, which puts the place before the
 * message.
 */
#include "engine/content/Value.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/Strings.h"

namespace hoplark {

template <class Payload>
Value Value::Holding(Kind kind, Payload payload) const {
    // The kind must match the payload's type: Text, Items and Members check just the kind and then
    // cast the untyped pointer.
    Value result;
    result.payload_ = std::make_shared<const Payload>(std::move(payload));
    result.file_ = file_;
    result.line_ = line_;
    result.kind_ = kind;
    return result;
}

Value::Value(std::string text) {
    *this = WithText(std::move(text));
}

Value Value::WithText(std::string text) const {
    return Holding(Kind::Scalar, std::move(text));
}
Value Value::WithItems(std::vector<Value> items) const {
    return Holding(Kind::List, std::move(items));
}
Value Value::WithMembers(std::vector<Member> members) const {
    return Holding(Kind::Map, std::move(members));
}

Value Value::With(std::string_view key, Value value) const {
    // The members are copied, so other values that share the old payload do not change. A replaced
    // member keeps its position and a new one goes last. Called on nothing, this gives a map of
    // one member.
    std::vector<Member> members(Members().begin(), Members().end());
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found == members.end()) {
        members.push_back({std::string(key), std::move(value)});
    } else {
        found->value = std::move(value);
    }
    return WithMembers(std::move(members));
}

Value Value::Without(std::string_view key) const {
    std::vector<Member> members(Members().begin(), Members().end());
    std::erase_if(members, [&](const Member& member) { return member.key == key; });
    return WithMembers(std::move(members));
}

const std::string& Value::Text() const {
    if (!IsScalar()) Fail("expected a single value, found " + Dump());
    return *static_cast<const std::string*>(payload_.get());
}

float Value::Float() const {
    const auto number = Strings::Parse<float>(Text());
    // Text that parses as "not a number" is refused too, so callers need not test for it.
    if (!number || std::isnan(*number)) Fail(fmt::format("'{}' is not a number", Text()));
    return *number;
}

long long Value::Integer() const {
    const auto number = Strings::Parse<long long>(Text());
    if (!number) Fail(fmt::format("'{}' is not a whole number", Text()));
    return *number;
}

bool Value::Bool() const {
    const std::optional<bool> flag = Strings::ParseBool(Text());
    if (!flag) Fail(fmt::format("'{}' is neither true nor false", Text()));
    return *flag;
}

std::span<const Value> Value::Items() const {
    // The span points into the shared payload and is valid only while some value still holds that
    // payload.
    if (!*this) return {};
    if (!IsList()) Fail("expected a list, found " + Dump());
    return *static_cast<const std::vector<Value>*>(payload_.get());
}

std::span<const Value::Member> Value::Members() const {
    if (!*this) return {};
    if (!IsMap()) Fail("expected names with values, found " + Dump());
    return *static_cast<const std::vector<Member>*>(payload_.get());
}

std::vector<Value> Value::OneOrMany() const {
    if (IsScalar() || IsMap()) return {*this};
    // Nothing gives an empty list here, not a list of one.
    return {Items().begin(), Items().end()};
}

Value Value::operator[](std::string_view key) const {
    for (const Member& member : Members()) {
        if (member.key == key) return member.value;
    }
    // The empty result carries the place of this map, so a later failure on it can still name a
    // file and a line.
    Value nothing;
    nothing.file_ = file_;
    nothing.line_ = line_;
    return nothing;
}

Value Value::Require(std::string_view key) const {
    Value value = (*this)[key];
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return value;
}

void Value::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            // The failure is raised on the member, not on the map, so it points to the line of the
            // unknown key.
            value.Fail(fmt::format("unknown key '{}' (known: {})", key, fmt::join(keys, ", ")));
        }
    }
}

std::string Value::Dump() const {
    if (!*this) return "nothing";
    // Scalars are quoted and inner quotes doubled, so the text "[a]" is written '[a]' and cannot
    // be confused with a list.
    if (IsScalar()) return fmt::format("'{}'", Strings::Replace(Text(), "'", "''"));
    std::vector<std::string> pieces;
    if (IsList()) {
        for (const Value& item : Items()) pieces.push_back(item.Dump());
        return fmt::format("[{}]", fmt::join(pieces, ", "));
    }
    for (const auto& [key, value] : Members()) pieces.push_back(fmt::format("{}: {}", key, value.Dump()));
    return fmt::format("{{{}}}", fmt::join(pieces, ", "));
}

std::string Value::Where() const {
    return file_ ? fmt::format("{}:{}", *file_, line_) : std::string();
}

void Value::Fail(std::string_view message) const {
    throw ContentError(file_ ? fmt::format("{}: {}", Where(), message) : std::string(message));
}

}  // namespace hoplark
