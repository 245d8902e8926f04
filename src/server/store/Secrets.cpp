/*
 * Turns random bytes from Crypto into hex text, a number or a readable code, and hashes secrets
 * with SHA-256. No state is kept between calls.
 */
#include "server/store/Secrets.h"

#include <cstring>

#include "backend/protocol/DatabaseObjectId.h"
#include "platform/Crypto.h"

namespace hoplark::Secrets {
namespace {

constexpr size_t kTokenBytes = 24;
constexpr std::string_view kCodeCharacters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// The 32 characters divide the 256 byte values into eight for each. With 31, the first eight
// characters would come up more often.
static_assert(256 % kCodeCharacters.size() == 0, "every character must be equally likely");

}  // namespace

std::string NewId() {
    return Crypto::ToHex(Crypto::RandomBytes(DatabaseObjectId::kBytes));
}

uint32_t NewNumber() {
    uint32_t number = 0;
    while (number == 0) std::memcpy(&number, Crypto::RandomBytes(sizeof number).data(), sizeof number);
    return number;
}

std::string NewToken() {
    return Crypto::ToHex(Crypto::RandomBytes(kTokenBytes));
}

// NewCode(3, 4) gives three groups of four with two dashes between them, 14 characters in all.
std::string NewCode(int groups, int groupLength) {
    std::string code;
    for (int group = 0; group < groups; ++group) {
        if (group > 0) code += '-';
        for (const uint8_t byte : Crypto::RandomBytes(groupLength))
            code += kCodeCharacters[byte % kCodeCharacters.size()];
    }
    return code;
}

std::string Hash(std::string_view secret) {
    return Crypto::ToHex(Crypto::Sha256(secret));
}

}  // namespace hoplark::Secrets
