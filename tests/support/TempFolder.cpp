/*
 * Makes a folder of a unique name and removes it at the end.
 */
#include "support/TempFolder.h"

#include <cstdlib>

#include "platform/Files.h"

namespace hoplark {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "hoplark-test-XXXXXX";
    // `mkdtemp` writes the name it chose over the X's in `pattern`.
    if (!mkdtemp(pattern.data())) throw FileError(errno, "create", pattern);
    path_ = std::filesystem::canonical(pattern);
}

TempFolder::~TempFolder() {
    // With an error code `remove_all` reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace hoplark
