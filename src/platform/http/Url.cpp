/*
 * Percent-encodes and decodes bytes and picks out a link's scheme, keeping no state between calls.
 * Unescape undoes Escape as long as `keep` does not hold "%".
 */
#include "platform/http/Url.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Strings.h"

namespace hoplark::Url {
namespace {

bool IsLetter(char sign) {
    return (sign >= 'a' && sign <= 'z') || (sign >= 'A' && sign <= 'Z');
}

bool IsAlphanumericOr(char sign, std::string_view others) {
    return IsLetter(sign) || (sign >= '0' && sign <= '9') || others.find(sign) != others.npos;
}

}  // namespace

std::string Escape(std::string_view text, std::string_view keep) {
    std::string escaped;
    for (const char sign : text) {
        if (IsAlphanumericOr(sign, "-._~") || keep.find(sign) != keep.npos) {
            escaped += sign;
        } else {
            // Without the cast, a byte above 127 in a signed char would be formatted as a negative
            // number. The two UTF-8 bytes of "é" become %C3%A9.
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(sign));
        }
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    const auto digit = [](char sign) -> int {
        if (sign >= '0' && sign <= '9') return sign - '0';
        if (sign >= 'a' && sign <= 'f') return sign - 'a' + 10;
        if (sign >= 'A' && sign <= 'F') return sign - 'A' + 10;
        return -1;
    };
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" among the last two characters has no room for two digits, so it leaves high at -1.
        // "%4a" gives 4 * 16 + 10 = 74, the byte "J"; in "%4g" low is -1 and the "%" is copied
        // alone.
        const int high = i + 2 < text.size() && text[i] == '%' ? digit(text[i + 1]) : -1;
        const int low = high >= 0 ? digit(text[i + 2]) : -1;
        if (low < 0) {
            plain += text[i];
            continue;
        }
        plain += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return plain;
}

std::string Scheme(std::string_view link) {
    const auto end = std::ranges::find_if_not(link, [](char sign) { return IsAlphanumericOr(sign, "+-."); });
    // An empty link stops at the first test, so front() is not called on it. "1a:b" fails for its
    // leading digit, "a/b:c" because the run ends at "/".
    if (end == link.end() || *end != ':' || !IsLetter(link.front())) return {};
    return Strings::Lower({link.begin(), end});
}

std::string OfFile(const std::filesystem::path& path) {
    return "file://" + Escape(path.string(), "/");
}

}  // namespace hoplark::Url
