#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "backend/account/DeviceRecord.h"

namespace hoplark {

/// What requests prove their sender with: a web token while one is held, or else the device key. For any thread.
class Credentials {
public:
    static constexpr size_t kLongestKeyQuery = std::string_view("device=0123456789abcdef01234567&key=1z141z3").size();

    DeviceRecord Record() const;
    void SetRecord(const DeviceRecord& record);

    /// `expire` is in Unix milliseconds.
    void SetToken(std::string_view token, uint64_t expire);
    void DropToken();
    bool HasTokenValidAt(uint64_t now) const;

    std::string Query() const;
    std::string KeyQuery() const;
    /// For a URL that was built a while ago: if it holds a token that has been dropped since, `Query` takes its place.
    std::string Renewed(std::string url) const;

private:
    mutable std::mutex mutex_;
    DeviceRecord record_;
    std::string tokenQuery_;  ///< empty without a token
    uint64_t expire_ = 0;
    std::vector<std::string> droppedQueries_;
};

}  // namespace hoplark
