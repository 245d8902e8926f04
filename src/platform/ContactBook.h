#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hoplark {

/// The address book of a desktop: a vCard file (versions 2.1 to 4.0) such as a mail program exports. Only what the
/// friends suggestions need is read: the formatted name, the e-mail addresses and the phone numbers, each with its
/// type.
class ContactBook {
public:
    struct Entry {
        std::string value;
        std::string type;  ///< lower case, "" when none is given
    };
    struct Card {
        std::string id;  ///< the card's UID, or its place in the file
        std::string name;
        std::vector<Entry> phones;
        std::vector<Entry> emails;
    };

    /// An empty book for a file that is missing or unreadable.
    static ContactBook Load(const std::filesystem::path& file);
    /// Folded lines are joined; a card with neither name, address nor number is left out.
    static ContactBook Parse(std::string_view text);

    const std::vector<Card>& Cards() const { return cards_; }

    /// A card as the contacts bridge hands it over: texts as a 16-bit length and UTF-8, counts as 16-bit numbers,
    /// little-endian; no photo and no connections. Texts too long for a 16-bit length are cut at a character.
    static std::vector<uint8_t> Record(const Card& card);

private:
    std::vector<Card> cards_;
};

}  // namespace hoplark
