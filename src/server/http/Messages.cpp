/*
 * Turns the raw query of a request into decoded name and value pairs, kept in the order sent.
 * First and Last search the same list from opposite ends, which is how a name that occurs twice
 * gives either of its values.
 */
#include "server/http/Messages.h"

#include <algorithm>

#include "platform/Crypto.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        // An escape needs both its digits inside the text. A cut-off one is copied as it stands:
        // "%41" becomes "A", but a closing "%4" stays "%4".
        const auto byte =
            text[at] == '%' && at + 2 < text.size() ? Crypto::FromHex(text.substr(at + 1, 2)) : std::nullopt;
        if (byte) {
            plain += *byte;
            at += 2;
        } else {
            plain += text[at] == '+' ? ' ' : text[at];
        }
    }
    return plain;
}

std::optional<std::string> ValueOf(std::string_view name, auto begin, auto end) {
    const auto member = std::find_if(begin, end, [name](const auto& each) { return each.first == name; });
    if (member == end) return std::nullopt;
    return member->second;
}

}  // namespace

QueryMembers::QueryMembers(std::string_view query) {
    for (const std::string& member : Strings::Split(query, '&')) {
        const size_t equals = member.find('=');
        if (equals == std::string::npos) continue;
        // Unescaping comes after the splitting, so an escaped separator stays part of its value:
        // "a=b%26c" is one member with the value "b&c".
        members_.emplace_back(Unescape(member.substr(0, equals)), Unescape(member.substr(equals + 1)));
    }
}

std::optional<std::string> QueryMembers::First(std::string_view name) const {
    return ValueOf(name, members_.begin(), members_.end());
}

std::optional<std::string> QueryMembers::Last(std::string_view name) const {
    return ValueOf(name, members_.rbegin(), members_.rend());
}

}  // namespace hoplark
