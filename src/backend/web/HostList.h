#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "backend/ProfileLog.h"

namespace hoplark {

/// The base URLs at which the backend may be found, and the votes that choose among them. For any thread.
class HostList {
public:
    explicit HostList(const ProfileLog& log) : log_(log) {}

    /// The lines of a host file.
    static std::vector<std::string> ReadEntries(const std::filesystem::path& file);
    static bool IsUsable(std::string_view entry);

    /// Starts over with the first usable entry. If there is none, the old list stays.
    void Replace(const std::vector<std::string>& entries);
    /// Starts over with the hosts in a random order, which spreads the players over them.
    void Shuffle();

    std::string Current() const;
    size_t LongestLength() const;

    void HostVoteUp();
    void HostVoteDown();
    /// Changes to the host that the votes point at.
    void HostSwap();

private:
    /// A vote down is undone by this many successes.
    static constexpr size_t kVotesPerHost = 8;

    const ProfileLog& log_;
    mutable std::mutex mutex_;
    std::vector<std::string> hosts_{""};
    size_t hostIndex_ = 0;
    size_t hostCounter_ = 0;  ///< divided by `kVotesPerHost`, the index of the favoured host
};

}  // namespace hoplark
