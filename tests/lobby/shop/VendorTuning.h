#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "support/TestBackend.h"

namespace hoplark {

/// Restarts the backend with the game's tuning but for the prize vendor's table and prices, given as YAML.
inline void ServeVendorTuning(TestBackend& backend, const TempFolder& content, std::string_view vendorset) {
    std::filesystem::copy(backend.contentFolder, content.Path(), std::filesystem::copy_options::recursive);
    Files::Replace(content / "tuning" / "vendorset.yaml", vendorset);
    backend.contentFolder = content.Path();
    backend.Restart();
}

}  // namespace hoplark
