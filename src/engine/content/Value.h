#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hoplark {

/// A mistake in content. Its message begins with the file and the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A piece of a content document: nothing, a scalar, a list or a map. It knows where it was written, so every reader
/// can point at a mistake. Values never change and are cheap to copy.
class Value {
public:
    struct Member;

    Value() = default;
    /// A scalar that comes from code or from a message, and so from no file.
    explicit Value(std::string text);

    /// Reads YAML. `file` is the name that errors give.
    static Value Parse(const std::string& yaml, const std::string& file);

    /// New values that count as written where this one was.
    Value WithText(std::string text) const;
    Value WithItems(std::vector<Value> items) const;
    Value WithMembers(std::vector<Member> members) const;
    /// This map with one member added or replaced, or without one.
    Value With(std::string_view key, Value value) const;
    Value Without(std::string_view key) const;

    explicit operator bool() const { return kind_ != Kind::Nothing; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }

    /// These fail when the value is something else.
    const std::string& Text() const;
    float Float() const;
    long long Integer() const;
    bool Bool() const;

    /// Nothing counts as an empty list and as an empty map.
    std::span<const Value> Items() const;
    std::span<const Member> Members() const;
    /// The items of a list, or any other value as a list of one.
    std::vector<Value> OneOrMany() const;

    /// Nothing when the map has no such member.
    Value operator[](std::string_view key) const;
    Value Require(std::string_view key) const;
    /// Fails at the first member that has another name, which is how a misspelt key is found.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// The value on one line. Equal values give equal texts.
    std::string Dump() const;
    /// "file:line", or empty for a value from no file.
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view message) const;

private:
    friend class YamlReader;
    enum class Kind : char { Nothing, Scalar, List, Map };

    template <class Payload>
    Value Holding(Kind kind, Payload payload) const;

    std::shared_ptr<const void> payload_;  ///< a string, or a vector of values or of members
    const std::string* file_ = nullptr;    ///< lives as long as the program
    int line_ = 0;
    Kind kind_ = Kind::Nothing;
};

struct Value::Member {
    std::string key;
    Value value;
};

}  // namespace hoplark
