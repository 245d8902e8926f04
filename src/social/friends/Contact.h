#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace hoplark {

struct PhoneContact {
    std::string Number;
    std::string Type;
};

struct EmailContact {
    std::string Address;
    std::string Type;
};

/// One person of the player's address book, as the contacts bridge hands it over: only what is needed to suggest
/// friends, whose e-mail addresses and phone numbers never leave the device but as hashes.
struct Contact {
    /// A record that ends early or has a negative length.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::string Id;
    std::string Name;
    std::vector<PhoneContact> Phones;
    std::vector<EmailContact> Emails;
    std::vector<std::string> Connections;
    /// None without a photo; an empty picture for one that does not decode.
    std::optional<Bitmap> PhotoTexture;

    /// Reads the bridge's record: texts as a 16-bit length and UTF-8, counts and lengths as signed 16-bit little-endian
    /// numbers, a count below 1 for none. Throws `FormatError`.
    static Contact FromBytes(std::span<const uint8_t> bytes);
};

}  // namespace hoplark
