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
    /// By name. Each has an "_id" that is a digest of the rest of it.
    std::map<std::string, Json> tuning;
    /// The game's own, read from the product templates beside content/server.
    ProductCatalogue products;
    /// The sample world that a new backend starts with, by the name of its file in content/server/samples.
    std::map<std::string, Json> samples;
    /// PNG files by the path they are asked for, "/gameimages/...".
    std::map<std::string, std::string> pictures;
};

}  // namespace hoplark
