#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Building links and taking them apart.
namespace hoplark::Url {

/// Writes every byte as %XX, except letters, digits, "-._~" and the characters of `keep`.
std::string Escape(std::string_view text, std::string_view keep = {});
/// Turns every %XX back into its byte; a "%" that is not followed by two hex digits stays as it is.
std::string Unescape(std::string_view text);
/// In lower case, as "https"; empty if the link does not begin with one.
std::string Scheme(std::string_view link);
/// The "file:" link of an absolute path.
std::string OfFile(const std::filesystem::path& path);

}  // namespace hoplark::Url
