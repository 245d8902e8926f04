#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace hoplark {

/// Hands a web, mail, phone or map address to the desktop. For any thread.
class AddressOpener {
public:
    /// `program` gets the address as its one argument. With none, addresses are only noted.
    explicit AddressOpener(std::string program) : program_(std::move(program)) {}

    /// That of the current `Platform`.
    static AddressOpener& Current();

    /// Does not wait for the program. Addresses come from feeds and servers too, so one without a scheme, which could
    /// pass for an option or a file, is refused, as is a "file:" link. A failure is logged and gives false.
    bool Open(const std::string& address);
    /// All addresses that were opened or noted, oldest first.
    std::vector<std::string> Opened() const;

private:
    const std::string program_;
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
};

}  // namespace hoplark
