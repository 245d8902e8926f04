/*
 * Turns JSON text into a Json value and back. Parsing runs nlohmann's event parser into a Reader,
 * which keeps a stack of the containers still open and hands each finished value to the one around
 * it, until the outermost becomes the root. Writing walks the value recursively through WriteTo,
 * which serves both the compact and the indented form. A scalar is held as text, so the writer
 * judges from that text whether it goes out bare or quoted.
 */
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/Json.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

/// From here on a reader that holds numbers as doubles could lose digits.
constexpr double kLargestBareNumber = 1e15;
constexpr size_t kIndent = 2;

// True only if the text survives the trip through a double unchanged. "1.5" and "1.50" parse to
// the same double, so at most one of them can pass; the other is quoted and keeps its spelling.
// Infinity and NaN fail the size comparison.
bool ReadsBackAsNumber(const std::string& text) {
    const auto number = Strings::Parse<double>(text);
    return number && std::abs(*number) < kLargestBareNumber && text != "-0" && Json(*number).AsText() == text;
}

// Bytes that are not valid UTF-8 become the replacement character; the default handler would throw
// instead.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// No depth means compact output and adds nothing; depth 0 still breaks the line, without indent.
void BreakLine(std::string& out, std::optional<size_t> depth) {
    if (depth) out.append("\n").append(*depth * kIndent, ' ');
}

}  // namespace

/// Builds a value from the parser's events.
class Json::Reader : public nlohmann::json::json_sax_t {
public:
    Json root;
    std::string problem;

    bool null() override { return Put({}); }
    bool boolean(bool flag) override { return Put(flag); }
    bool number_integer(int64_t number) override { return Put(number); }
    bool number_unsigned(uint64_t number) override { return Put(number); }
    // Keeps the number as the source spelled it, so no digit is lost to the double.
    bool number_float(double, const std::string& text) override { return Put(text); }
    bool string(std::string& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Object()); }
    bool start_array(size_t) override { return Open(Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& key) override {
        open_.back().key = std::move(key);
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        problem = fmt::format("malformed JSON at byte {}", position);
        return false;
    }

private:
    struct Unfinished {
        Json value;
        std::string key;
        std::unordered_map<std::string, size_t> places;  ///< keeps an object with very many members quick to read
    };

    bool Open(Json container) {
        open_.push_back({std::move(container)});
        // Returning false stops the parser without a parse_error event, so the message must be set
        // here for Parse to throw.
        if (open_.size() > kMaxDepth) problem = "JSON nested too deeply";
        return problem.empty();
    }

    bool Close() {
        Json finished = std::move(open_.back().value);
        // Popped before Put, so that the value lands in the enclosing container, or in root when
        // none is left.
        open_.pop_back();
        return Put(std::move(finished));
    }

    bool Put(Json value) {
        if (open_.empty()) {
            root = std::move(value);
        } else if (auto& [container, key, places] = open_.back(); container.IsArray()) {
            container.Add(std::move(value));
        } else {
            // A repeated key keeps its first place but takes the last value: {"a":1,"b":2,"a":3}
            // gives a=3, then b=2. The map holds indices because members_ may move its elements as
            // it grows.
            const auto [place, isNew] = places.emplace(key, container.members_.size());
            if (isNew) container.members_.emplace_back(key, Json());
            container.members_[place->second].second = std::move(value);
        }
        return true;
    }

    std::vector<Unfinished> open_;
};

Json Json::Parse(std::string_view text) {
    // The parser would take a zero byte for the end of the text.
    if (text.find('\0') != text.npos) throw JsonError("malformed JSON: a zero byte");
    Reader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) throw JsonError(reader.problem);
    return std::move(reader.root);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string Json::Write() const {
    std::string out;
    WriteTo(out, std::nullopt);
    return out;
}

std::string Json::WriteIndented() const {
    std::string out;
    WriteTo(out, 0);
    return out;
}

void Json::WriteTo(std::string& out, std::optional<size_t> depth) const {
    if (IsNull()) {
        out += "null";
    } else if (IsScalar()) {
        out += kind_ == Kind::Bool || ReadsBackAsNumber(text_) ? text_ : Quoted(text_);
    } else {
        const auto inner = depth ? std::optional(*depth + 1) : std::nullopt;
        out += IsArray() ? '[' : '{';
        for (size_t i = 0; i < Size(); ++i) {
            if (i > 0) out += ',';
            BreakLine(out, inner);
            if (IsObject()) out += Quoted(members_[i].first) + (depth ? ": " : ":");
            (IsArray() ? items_[i] : members_[i].second).WriteTo(out, inner);
        }
        // An empty container stays on one line, as [] or {}.
        if (Size() > 0) BreakLine(out, depth);
        out += IsArray() ? ']' : '}';
    }
}

}  // namespace hoplark
