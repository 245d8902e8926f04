#include "backend/protocol/ContactHash.h"

#include "platform/Crypto.h"
#include "platform/Strings.h"

namespace hoplark {

namespace {
constexpr size_t kHashDigits = 24;
}

std::string ContactHash(std::string_view value) {
    const std::string lowered = Strings::LowerText(value);
    return Crypto::ToHex(Crypto::Sha1(Strings::Trim(lowered))).substr(0, kHashDigits);
}

}  // namespace hoplark
