#include "backend/stores/Transaction.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Json.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

/// A line that a web client or server would reject unread must not get into the queue, which it would block for ever.
bool CanBeginRequestLine(std::string_view request) {
    return request.starts_with('/') && std::ranges::count(request, '?') == 1 &&
           (request.ends_with('?') || request.ends_with('&')) &&
           std::ranges::none_of(request, [](unsigned char sign) { return std::iscntrl(sign) || sign == '#'; });
}

/// Cuts the line at the last `marker` and gives what followed it.
std::optional<std::string_view> CutAt(std::string_view& line, std::string_view marker) {
    const size_t place = line.rfind(marker);
    if (place == line.npos) return std::nullopt;
    const std::string_view value = line.substr(place + marker.size());
    line = line.substr(0, place);
    return value;
}

}  // namespace

Transaction Transaction::Make(std::string_view handler, std::string_view query, std::string body, uint64_t timestamp) {
    std::string request = fmt::format("{}?{}{}", handler, query, query.empty() ? "" : "&");
    if (!CanBeginRequestLine(request)) throw std::invalid_argument("A transaction needs a path and an encoded query");
    return {std::move(request), std::move(body), timestamp};
}

std::optional<NumberedTransaction> NumberedTransaction::FromFileText(std::string_view text) {
    const std::vector<std::string> lines = Strings::Split(text, '\n');
    const std::string body = lines.size() > 1 ? lines[1] : "{}";
    std::string_view line = lines[0];
    const auto timestamp = Strings::Parse<uint64_t>(CutAt(line, "&timestamp=").value_or(""));
    const auto sequence = CutAt(line, "&sequence=");
    const auto number = Strings::Parse<int>(CutAt(line, "counter=").value_or(""));
    if (!timestamp || !sequence || !number || !CanBeginRequestLine(line)) return std::nullopt;
    if (!std::ranges::all_of(*sequence, [](unsigned char sign) { return std::isalnum(sign); })) return std::nullopt;
    if (!Json::TryParse(body).value_or(Json()).IsObject()) return std::nullopt;
    return NumberedTransaction{{std::string(line), body, *timestamp}, *number, std::string(*sequence)};
}

std::string NumberedTransaction::RequestLine() const {
    return fmt::format("{}counter={}&sequence={}&timestamp={}", request, number, sequence, timestamp);
}

}  // namespace hoplark
