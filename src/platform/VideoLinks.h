#pragma once

#include <string>
#include <string_view>

namespace hoplark {

/// How sharp a film is asked for, where the host offers a choice.
enum class VideoQuality { Default, Small, Medium, Large };

/// Turns the id of a park film, as a playlist gives it, into an address that the full-screen player can fetch. The
/// installation setting `videoLinkPattern` holds the address with "{0}" for the id (and "{1}" for the quality, if it
/// wants one); when it is empty, films come from the backend's "/videos/{0}".
namespace VideoLinks {

/// An https (or http) address comes back as it is. Ids come from outside, so one that is empty or holds anything but
/// letters, digits, "-" and "_" has no address: the result is empty, as it is with no pattern and no backend.
std::string Resolve(std::string_view idOrAddress, VideoQuality quality = VideoQuality::Default);
/// The same with the pattern and the backend's address given.
std::string Resolve(std::string_view idOrAddress, VideoQuality quality, std::string_view pattern,
                    std::string_view backendUrl);

bool IsValidId(std::string_view id);

}  // namespace VideoLinks
}  // namespace hoplark
