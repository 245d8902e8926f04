#include "platform/Device.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "platform/Crypto.h"

namespace hoplark {
namespace {

/// The rest of the first line that begins with `key`, without the signs and quotes around it.
std::string LookUp(const char* file, std::string_view key, std::string fallback) {
    constexpr std::string_view kAround = " \t:=\"";
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(kAround, key.size());
        if (!line.starts_with(key) || first == line.npos) continue;
        return line.substr(first, line.find_last_not_of(kAround) + 1 - first);
    }
    return fallback;
}

/// The machine's own id is confidential, so only a digest of it leaves the machine. A bare system has none, and goes by
/// its name.
std::string UniqueIdentifier(const char* hostName) {
    const std::string machine = LookUp("/etc/machine-id", "", hostName);
    return machine.empty() ? "" : Crypto::ToHex(Crypto::HmacSha256(machine, "hoplark device")).substr(0, 16);
}

DeviceFacts FindFacts() {
    utsname system{};
    uname(&system);
    return {
        .model = LookUp("/sys/devices/virtual/dmi/id/product_name", "", "PC"),
        .name = system.nodename,
        .uniqueIdentifier = UniqueIdentifier(system.nodename),
        .operatingSystem = fmt::format("{} {} ({})", system.sysname, system.release,
                                       LookUp("/etc/os-release", "PRETTY_NAME", "unknown")),
        .processorType = LookUp("/proc/cpuinfo", "model name", system.machine),
        .processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
        .systemMemoryMb = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20),
    };
}

}  // namespace

DeviceFacts Device::Facts() const {
    const std::scoped_lock lock(mutex_);
    if (!found_) found_ = FindFacts();
    found_->graphics = graphics_;
    constexpr int kSharedMemoryPart = 4;
    if (graphics_.memoryMb == 0) found_->graphics.memoryMb = found_->systemMemoryMb / kSharedMemoryPart;
    return *found_;
}

void Device::SetGraphics(GraphicsFacts graphics) {
    const std::scoped_lock lock(mutex_);
    graphics_ = std::move(graphics);
}

}  // namespace hoplark
