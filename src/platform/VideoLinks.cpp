/*
 * Builds a film's address from its id by filling the marks of a template. The template is the
 * given pattern or, without one, the backend's address with a fixed path behind it. The shorter
 * `Resolve` takes both from the installation settings and leaves the work to the longer one.
 */
#include "platform/VideoLinks.h"

#include <algorithm>

#include "platform/InstallationSettings.h"

namespace hoplark {
namespace {

constexpr std::string_view kBackendPath = "/videos/{0}";
/// Longer than any id a film host gives.
constexpr size_t kLongestId = 64;

std::string_view NameOf(VideoQuality quality) {
    switch (quality) {
        case VideoQuality::Small: return "small";
        case VideoQuality::Medium: return "medium";
        case VideoQuality::Large: return "large";
        case VideoQuality::Default: break;
    }
    return "default";
}

void ReplaceAll(std::string& text, std::string_view mark, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that holds the mark itself
    // cannot loop for ever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
}

}  // namespace

bool VideoLinks::IsValidId(std::string_view id) {
    // The explicit ranges do not depend on the locale. An id of 64 characters passes, one of 65
    // does not.
    return !id.empty() && id.size() <= kLongestId && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string VideoLinks::Resolve(std::string_view idOrAddress, VideoQuality quality, std::string_view pattern,
                                std::string_view backendUrl) {
    // This must come before the id check, which would refuse the colon and slashes of an address.
    if (idOrAddress.starts_with("https://") || idOrAddress.starts_with("http://")) return std::string(idOrAddress);
    if (!IsValidId(idOrAddress)) return "";
    std::string link;
    if (!pattern.empty()) {
        link = pattern;
    } else if (!backendUrl.empty()) {
        // Drops trailing slashes so that the path's own slash is the only one: "host//" gives
        // "host/videos/{0}".
        link = std::string(backendUrl.substr(0, backendUrl.find_last_not_of('/') + 1)) + std::string(kBackendPath);
    } else {
        return "";
    }
    // The quality first: an id never holds braces, so it cannot bring a mark of its own.
    ReplaceAll(link, "{1}", NameOf(quality));
    ReplaceAll(link, "{0}", idOrAddress);
    return link;
}

std::string VideoLinks::Resolve(std::string_view idOrAddress, VideoQuality quality) {
    const InstallationSettings& settings = InstallationSettings::Current();
    return Resolve(idOrAddress, quality, settings.Text("videoLinkPattern"), settings.Text("backendUrl"));
}

}  // namespace hoplark
