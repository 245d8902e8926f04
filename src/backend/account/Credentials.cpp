#include "backend/account/Credentials.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "backend/web/WebUtilities.h"
#include "platform/Base36.h"
#include "platform/Strings.h"

namespace hoplark {

DeviceRecord Credentials::Record() const {
    const std::scoped_lock lock(mutex_);
    return record_;
}

void Credentials::SetRecord(const DeviceRecord& record) {
    const std::scoped_lock lock(mutex_);
    record_ = record;
}

void Credentials::SetToken(std::string_view token, uint64_t expire) {
    const std::scoped_lock lock(mutex_);
    tokenQuery_ = "token=" + WebUtilities::UrlEncode(token);
    expire_ = expire;
}

void Credentials::DropToken() {
    const std::scoped_lock lock(mutex_);
    if (!tokenQuery_.empty()) droppedQueries_.push_back(std::exchange(tokenQuery_, {}));
}

bool Credentials::HasTokenValidAt(uint64_t now) const {
    const std::scoped_lock lock(mutex_);
    return !tokenQuery_.empty() && expire_ >= now;
}

std::string Credentials::Query() const {
    if (const std::scoped_lock lock(mutex_); !tokenQuery_.empty()) return tokenQuery_;
    return KeyQuery();
}

std::string Credentials::KeyQuery() const {
    const DeviceRecord record = Record();
    return fmt::format("device={}&key={}", record.device.ToString(), Base36::Encode(record.key));
}

std::string Credentials::Renewed(std::string url) const {
    const size_t mark = url.find('?');
    if (mark == url.npos) return url;
    const std::string current = Query();
    std::vector<std::string> members = Strings::Split(url.substr(mark + 1), '&');
    const std::scoped_lock lock(mutex_);
    for (std::string& member : members) {
        if (std::ranges::count(droppedQueries_, member) > 0) member = current;
    }
    return fmt::format("{}?{}", url.substr(0, mark), fmt::join(members, "&"));
}

}  // namespace hoplark
