#pragma once

#include "platform/Files.h"
#include "platform/Json.h"

namespace hoplark {

/// Reads and writes the game's own text files, whole, on any thread. Failures throw `FileError`, or `JsonError` for
/// malformed text. A store that fails leaves the old content or the new.
namespace LoadStoreUtilities {

/// As UTF-8. A byte-order mark tells the file's encoding, and is dropped.
std::string LoadString(const Files::Path& filePath);
Json LoadJSON(const Files::Path& filePath);

void StoreString(const Files::Path& filePath, std::string_view str, Files::Access access = Files::Access::Ordinary);
/// With `noEmpty`, an empty object or array leaves the file as it is.
void StoreJSON(const Files::Path& filePath, const Json& jsonObject, bool noEmpty = false);
void StoreJSONFormatted(const Files::Path& filePath, const Json& jsonObject);

}  // namespace LoadStoreUtilities

namespace TextAssetExtensions {

/// The text of a file in the content, decoded as `LoadString` does.
std::string GetContentsWithoutBom(const std::string& resource);

}  // namespace TextAssetExtensions

namespace ResourcesLoader {

/// `id` is the name of a file in the content.
std::string LoadTextFile(const std::string& id);

}  // namespace ResourcesLoader

}  // namespace hoplark
