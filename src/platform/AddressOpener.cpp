/*
 * Checks an address, starts the configured program with it and then notes it in a list that the
 * mutex guards. A refused address or a failed start leaves no entry.
 */
#include "platform/AddressOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/DetachedProgram.h"
#include "platform/Log.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

bool IsSafe(const std::string& address) {
    const std::string scheme = Url::Scheme(address);
    return !scheme.empty() && scheme != "file" &&
           std::ranges::none_of(address, [](unsigned char letter) { return std::iscntrl(letter); });
}

}  // namespace

bool AddressOpener::Open(const std::string& address) {
    if (!IsSafe(address)) {
        Log::Warning("Refused to open something that is not an address");
        return false;
    }
    if (!program_.empty() && !StartDetached(program_, address)) return false;
    // Taken only after the start, so a slow start holds up no reader of the list.
    const std::scoped_lock lock(mutex_);
    opened_.push_back(address);
    return true;
}

std::vector<std::string> AddressOpener::Opened() const {
    const std::scoped_lock lock(mutex_);
    return opened_;
}

}  // namespace hoplark
