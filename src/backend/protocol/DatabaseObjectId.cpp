#include "backend/protocol/DatabaseObjectId.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/WangHash.h"

namespace hoplark {
namespace {

constexpr uint32_t kUnknownMachine = 0x888888;

uint32_t HashText(const std::string& text) {
    return static_cast<uint32_t>(std::hash<std::string>()(text));
}

uint32_t GetMachineIdentifier() {
    const std::string identifier = Device::Current().Facts().uniqueIdentifier;
    return identifier.empty() ? kUnknownMachine : HashText(identifier);
}

uint32_t GetProcessId() {
    return static_cast<uint32_t>(getpid());
}

/// One for the whole process, since that is what an id's other bytes tell apart.
uint32_t NextCount() {
    static std::atomic<uint32_t> globalCounter = WangHash::Calculate(static_cast<uint32_t>(Clock::Current().Tick()));
    return ++globalCounter;
}

uint8_t Byte(uint32_t value, int index) {
    return static_cast<uint8_t>(value >> 8 * index);
}

uint8_t Folded(uint32_t value, int high, int low) {
    return Byte(value, high) ^ Byte(value, low);
}

}  // namespace

DatabaseObjectId DatabaseObjectId::Parse(std::string_view s) {
    DatabaseObjectId id;
    id.FromString(s);
    return id;
}

std::optional<DatabaseObjectId> DatabaseObjectId::TryParse(std::string_view s) {
    const std::optional<std::string> bytes = Crypto::FromHex(s);
    if (!bytes || bytes->size() != kBytes) return std::nullopt;
    DatabaseObjectId id;
    std::ranges::copy(*bytes, id.data_.begin());
    return id;
}

std::string DatabaseObjectId::GenerateAsString() {
    DatabaseObjectId id;
    id.Generate();
    return id.ToString();
}

void DatabaseObjectId::Generate() {
    const auto time = static_cast<uint32_t>(Clock::Current().UnixMs() / 1000);
    const uint32_t machine = GetMachineIdentifier();
    const uint32_t process = GetProcessId();
    const uint32_t count = NextCount();
    data_ = {Byte(time, 3),         Byte(time, 2),    Byte(time, 1),         Byte(time, 0),
             Byte(machine, 2),      Byte(machine, 1), Folded(machine, 3, 0), Folded(process, 3, 1),
             Folded(process, 2, 0), Byte(count, 2),   Byte(count, 1),        Folded(count, 3, 0)};
}

void DatabaseObjectId::FromString(std::string_view s, bool nullable) {
    data_ = {};
    if (s.size() == 2 * kBytes) {
        const std::optional<DatabaseObjectId> id = TryParse(s);
        if (!id) throw std::invalid_argument("an object id must be hexadecimal");
        *this = *id;
        return;
    }
    if (!s.empty() || !nullable) Generate();
    if (!s.empty()) Log::Error("Invalid DatabaseObjectId string length passed.");
}

std::string DatabaseObjectId::ToString() const {
    return Crypto::ToHex(std::string(data_.begin(), data_.end()));
}

int DatabaseObjectId::GetHashCode() const {
    return static_cast<int>(HashText(ToString()));
}

}  // namespace hoplark
