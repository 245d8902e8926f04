#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "economy/rules/ProductCatalogue.h"
#include "platform/Json.h"

namespace hoplark {

/// What the backend hands out of content/server, read once at its start.
struct ServerContent {
    /// Throws std::runtime_error, naming the file, for a mistake in one.
    explicit ServerContent(const std::filesystem::path& folder);

    /// content/server, found from the program's own path.
    static std::filesystem::path InstalledFolder();

    Json welcome;
    /// The sample players that a new backend starts with, and the look of a score list's placeholder rows.
    Json world;
    /// By name. Each has an "_id" that is a digest of the rest of it.
    std::map<std::string, Json> tuning;
    /// The game's own, read from the product templates beside content/server.
    ProductCatalogue products;
    /// PNG files by the path they are asked for, "/gameimages/...".
    std::map<std::string, std::string> pictures;
};

}  // namespace hoplark
