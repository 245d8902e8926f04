#include "backend/web/HostList.h"

#include <algorithm>
#include <optional>
#include <random>

#include "core/files/LoadStoreUtilities.h"
#include "platform/Strings.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

/// The entry as something that a path can be appended to.
std::optional<std::string> BaseUrl(std::string_view entry) {
    entry = Strings::Trim(entry);
    while (entry.ends_with('/')) entry.remove_suffix(1);
    const std::string scheme = Url::Scheme(entry);
    if (scheme != "https" && scheme != "http") return std::nullopt;

    constexpr std::string_view kSeparator = "://";
    const std::string_view rest = entry.substr(scheme.size());
    if (!rest.starts_with(kSeparator) || rest.find_first_of(":/", kSeparator.size()) == kSeparator.size()) {
        return std::nullopt;
    }
    const auto misplaced = [](unsigned char sign) { return sign <= ' ' || sign == '?' || sign == '#'; };
    if (std::ranges::any_of(rest, misplaced)) return std::nullopt;
    return std::string(entry);
}

}  // namespace

std::vector<std::string> HostList::ReadEntries(const std::filesystem::path& file) {
    return Strings::Split(Strings::Replace(LoadStoreUtilities::LoadString(file), "\r", "\n"), '\n');
}

bool HostList::IsUsable(std::string_view entry) {
    return BaseUrl(entry).has_value();
}

void HostList::Replace(const std::vector<std::string>& entries) {
    std::vector<std::string> usable;
    for (const std::string& entry : entries) {
        if (auto host = BaseUrl(entry)) {
            usable.push_back(std::move(*host));
        } else if (!Strings::Trim(entry).empty()) {
            log_.Warning("Ignoring a host that is no http or https address");
        }
    }
    if (usable.empty()) return;
    const std::scoped_lock lock(mutex_);
    hosts_ = std::move(usable);
    hostIndex_ = hostCounter_ = 0;
}

void HostList::Shuffle() {
    const std::scoped_lock lock(mutex_);
    std::ranges::shuffle(hosts_, std::random_device());
    hostIndex_ = hostCounter_ = 0;
}

std::string HostList::Current() const {
    const std::scoped_lock lock(mutex_);
    return hosts_[hostIndex_];
}

size_t HostList::LongestLength() const {
    const std::scoped_lock lock(mutex_);
    return std::ranges::max(hosts_, {}, &std::string::size).size();
}

void HostList::HostVoteUp() {
    const std::scoped_lock lock(mutex_);
    if (hostCounter_ > 0) --hostCounter_;
}

void HostList::HostVoteDown() {
    const std::scoped_lock lock(mutex_);
    if (hostCounter_ / kVotesPerHost != hostIndex_) return;
    const size_t next = (hostIndex_ + 1) % hosts_.size();
    hostCounter_ = next * kVotesPerHost + (kVotesPerHost - 1);
}

void HostList::HostSwap() {
    const std::scoped_lock lock(mutex_);
    const size_t favoured = hostCounter_ / kVotesPerHost;
    if (favoured == hostIndex_) return;
    log_.Info(fmt::format("Change host from {} to {}", hosts_[hostIndex_], hosts_[favoured]));
    hostIndex_ = favoured;
}

}  // namespace hoplark
