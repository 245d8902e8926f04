/*
 * Checks a named file in the data folder, passes its path to the configured program and records
 * the share in a list that SharedFiles copies under the same mutex.
 */
#include "platform/ShareSheet.h"

#include <stdexcept>

#include "platform/DataFolder.h"
#include "platform/DetachedProgram.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace hoplark {

bool ShareSheet::Share(std::string_view name, std::string_view text) {
    std::filesystem::path path;
    try {
        path = data_.Join(name);
    } catch (const std::invalid_argument&) {
        Log::Warning("Refused to share something outside the data folder");
        return false;
    }
    if (!Files::Exists(path)) {
        Log::Warning("There is no {} to share", path.string());
        return false;
    }
    // With no program set the share still counts and is recorded; a program that fails to start
    // leaves no record. The lock comes later, so starting it holds up no reader.
    if (!program_.empty() && !StartDetached(program_, path.string())) return false;
    Log::Info("Shared {} with the text \"{}\", which the desktop does not take", path.string(), text);
    const std::scoped_lock lock(mutex_);
    shared_.push_back({path.string(), std::string(text)});
    return true;
}

std::vector<ShareSheet::Shared> ShareSheet::SharedFiles() const {
    const std::scoped_lock lock(mutex_);
    return shared_;
}

}  // namespace hoplark
