#pragma once

#include <cstdint>
#include <string>

#include "platform/BusyCount.h"
#include "platform/Json.h"
#include "platform/http/HttpClient.h"
#include "support/TestBackend.h"

namespace hoplark {

/// Another player of the backend under test, on a device of their own, who talks to it directly: registers, asks and
/// sends numbered transactions as a game would.
class DirectPlayer {
public:
    DirectPlayer(TestBackend& backend, uint32_t integrityKey, const std::string& name);

    std::string Profile() const { return record_["profile"].AsText(); }
    /// A request of the player's own, with the device's key and `query` after it.
    Json Get(const std::string& path, const std::string& query = "");
    /// The next transaction of this device, numbered and sealed.
    void Transact(const std::string& path, const std::string& query);

protected:
    TestBackend& backend_;

private:
    std::string Key() const;
    Json Post(const std::string& target, const std::string& body);

    uint32_t integrityKey_;
    BusyCount busy_;
    HttpClient http_{busy_};
    Json record_;
    int counter_ = 0;
};

}  // namespace hoplark
