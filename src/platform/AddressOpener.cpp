#include "platform/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

bool IsSafe(const std::string& address) {
    const std::string scheme = Url::Scheme(address);
    return !scheme.empty() && scheme != "file" &&
           std::ranges::none_of(address, [](unsigned char letter) { return std::iscntrl(letter); });
}

bool Launch(std::string program, std::string argument) {
    // A browser may outlive the game, and must not keep its sockets open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("Cannot start '{}' to open an address: {}", program, std::generic_category().message(error));
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool AddressOpener::Open(const std::string& address) {
    if (!IsSafe(address)) {
        Log::Warning("Refused to open something that is not an address");
        return false;
    }
    if (!program_.empty() && !Launch(program_, address)) return false;
    const std::scoped_lock lock(mutex_);
    opened_.push_back(address);
    return true;
}

std::vector<std::string> AddressOpener::Opened() const {
    const std::scoped_lock lock(mutex_);
    return opened_;
}

}  // namespace hoplark
