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
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(sign));
        }
    }
    return escaped;
}

std::string Scheme(std::string_view link) {
    const auto end = std::ranges::find_if_not(link, [](char sign) { return IsAlphanumericOr(sign, "+-."); });
    if (end == link.end() || *end != ':' || !IsLetter(link.front())) return {};
    return Strings::Lower({link.begin(), end});
}

std::string OfFile(const std::filesystem::path& path) {
    return "file://" + Escape(path.string(), "/");
}

}  // namespace hoplark::Url
