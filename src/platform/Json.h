#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hoplark {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value as the game's files and its backend use it. Members keep their order. A number is held as its text, so
/// 12 and "12" are the same value and 64-bit integers stay exact; the writer leaves the quotes off a text that reads
/// back unchanged as a number. Reading never fails: what is missing or of another kind gives 0, false or empty.
///
///     Json reply = Json::Object({{"processed", 1}, {"items", Json::Array({3, 4})}});
///     reply["items"][1].AsInt();
class Json {
public:
    using Member = std::pair<std::string, Json>;

    static constexpr size_t kMaxDepth = 64;

    Json() = default;
    Json(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    Json(std::string_view text) : Json(std::string(text)) {}
    Json(const char* text) : Json(std::string(text)) {}
    template <std::integral Integer>
    Json(Integer number) : Json(std::to_string(number)) {}
    template <std::same_as<bool> Bool>
    requires std::integral<Bool> Json(Bool flag) : kind_(Kind::Bool), text_(flag ? "true" : "false") {}
    Json(float number);
    Json(double number);

    static Json Object(std::initializer_list<Member> members = {});
    static Json Array(std::initializer_list<Json> items = {});

    /// Throws `JsonError` unless the text is one whole value. The error never quotes the text, which may hold secrets.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);

    /// Without any white space.
    std::string Write() const;
    std::string WriteIndented() const;

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Text || kind_ == Kind::Bool; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    const std::string& AsText() const { return text_; }
    /// A fraction is cut off; a number that does not fit reads as 0.
    int AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    /// "true" in any case, or a number other than 0.
    bool AsBool() const;

    /// Of an array or an object.
    size_t Size() const { return items_.size() + members_.size(); }
    const std::vector<Json>& Items() const { return items_; }
    const std::vector<Member>& Members() const { return members_; }
    bool Has(std::string_view key) const;
    /// Null where there is no such member or item. To change one, use `Set` or `Edit`.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](size_t index) const;

    // These turn a value of another kind into an object or an array first.

    /// A member that exists keeps its place. Returns this object.
    Json& Set(std::string_view key, Json value);
    /// The member, added as null if missing. The reference holds until another member is added or removed.
    Json& Edit(std::string_view key);
    /// Returns this array.
    Json& Add(Json item);

    bool Remove(std::string_view key);

    bool operator==(const Json& other) const;

private:
    enum class Kind { Null, Bool, Text, Array, Object };
    class Reader;

    void Become(Kind kind);
    /// `depth` is nothing for the compact form.
    void WriteTo(std::string& out, std::optional<size_t> depth) const;

    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<Json> items_;
    std::vector<Member> members_;
};

}  // namespace hoplark
