#include "social/friends/Contact.h"

namespace hoplark {
namespace {

/// Reads the record front to back; every read past the end throws.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int Number() {
        Need(2);
        const auto value = static_cast<int16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return value;
    }

    std::string Text() {
        const int length = Number();
        if (length < 0) throw Contact::FormatError("a contact's text has a negative length");
        return std::string(Bytes(static_cast<size_t>(length)));
    }

    std::string_view Bytes(size_t count) {
        Need(count);
        const std::string_view piece(reinterpret_cast<const char*>(bytes_.data()) + at_, count);
        at_ += count;
        return piece;
    }

private:
    void Need(size_t count) const {
        if (bytes_.size() - at_ < count) throw Contact::FormatError("a contact's record ends early");
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace

Contact Contact::FromBytes(std::span<const uint8_t> bytes) {
    RecordReader reader(bytes);
    Contact contact;
    contact.Id = reader.Text();
    contact.Name = reader.Text();
    if (const int photo = reader.Number(); photo >= 1) {
        contact.PhotoTexture = Bitmap::Decode(reader.Bytes(static_cast<size_t>(photo))).value_or(Bitmap());
    }
    for (int i = 0, phones = reader.Number(); i < phones; ++i) {
        std::string number = reader.Text();
        contact.Phones.push_back({std::move(number), reader.Text()});
    }
    for (int i = 0, emails = reader.Number(); i < emails; ++i) {
        std::string address = reader.Text();
        contact.Emails.push_back({std::move(address), reader.Text()});
    }
    for (int i = 0, connections = reader.Number(); i < connections; ++i) contact.Connections.push_back(reader.Text());
    return contact;
}

}  // namespace hoplark
