/*
 * Reads a vCard file into cards and packs a card into a byte record. Parse joins the folded lines
 * and then walks them with at most one card open: BEGIN opens it, the properties fill it and END
 * files it. Load turns a missing file or an exception into a logged warning and an empty book.
 * Record limits counts and text lengths to kMaxText, so that they fit its 16-bit numbers.
 */
#include "platform/ContactBook.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr size_t kMaxText = 0x7fff;

/// The logical lines: a line that begins with a blank continues the one before.
std::vector<std::string> Unfolded(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string line : Strings::Split(text, '\n')) {
        // Dropped before lines are joined, or a carriage return would end up in the middle of a
        // folded value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the one blank that marks the fold is removed; further ones belong to the value.
        // With no line before it, such a line stands for itself.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string Unescaped(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // An escaped "n" of either case becomes a line break, and any other escaped character
        // stands for itself, so "\\," gives ",". A lone backslash at the end is kept.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' || next == 'N' ? '\n' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

/// "TEL;TYPE=cell,voice" gives "cell,voice"; the older "TEL;CELL;VOICE" gives the same.
std::string TypeOf(const std::vector<std::string>& parameters) {
    std::string type;
    const auto add = [&](std::string_view piece) {
        std::string value = Strings::Lower(Strings::Trim(piece));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.empty()) return;
        if (!type.empty()) type += ',';
        type += value;
    };
    // Starts at 1 because the first piece is the property's name.
    for (size_t i = 1; i < parameters.size(); ++i) {
        const std::string& parameter = parameters[i];
        const size_t equals = parameter.find('=');
        if (equals == std::string::npos) {
            add(parameter);
        } else if (Strings::EqualIgnoringCase(parameter.substr(0, equals), "type")) {
            for (const std::string& piece : Strings::Split(parameter.substr(equals + 1), ',')) add(piece);
        }
    }
    return type;
}

std::string WithoutScheme(std::string value, std::string_view scheme) {
    // The value must be longer than the scheme, so a bare "tel:" stays as it is and never becomes
    // empty.
    if (value.size() > scheme.size() && Strings::EqualIgnoringCase(value.substr(0, scheme.size()), scheme)) {
        return value.substr(scheme.size());
    }
    return value;
}

void Put(std::vector<uint8_t>& out, int number) {
    out.push_back(static_cast<uint8_t>(number & 0xff));
    out.push_back(static_cast<uint8_t>((number >> 8) & 0xff));
}

void Put(std::vector<uint8_t>& out, std::string_view text) {
    // `text[length]` is the first byte left out. While it is a UTF-8 continuation byte the cut
    // would split a character, so it moves back: a two-byte character at 32766 and 32767 is
    // dropped whole and leaves 32766 bytes.
    size_t length = std::min(text.size(), kMaxText);
    while (length < text.size() && length > 0 && (static_cast<uint8_t>(text[length]) & 0xc0) == 0x80) --length;
    Put(out, static_cast<int>(length));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

int Count(size_t size) {
    return static_cast<int>(std::min(size, kMaxText));
}

}  // namespace

ContactBook ContactBook::Load(const std::filesystem::path& file) {
    try {
        if (const auto text = Files::ReadIfPresent(file)) return Parse(*text);
        Log::Warning("There is no address book at the configured place");
    } catch (const std::exception& error) {
        Log::Warning("The address book could not be read: {}", error.what());
    }
    return {};
}

ContactBook ContactBook::Parse(std::string_view text) {
    ContactBook book;
    std::optional<Card> card;
    for (const std::string& line : Unfolded(text)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::vector<std::string> parameters = Strings::Split(line.substr(0, colon), ';');
        std::string name = Strings::Upper(Strings::Trim(parameters[0]));
        // Cuts off a group prefix: "ITEM1.TEL" is treated as "TEL".
        if (const size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
        const std::string value = Unescaped(Strings::Trim(std::string_view(line).substr(colon + 1)));
        if (name == "BEGIN" && Strings::EqualIgnoringCase(value, "vcard")) {
            // A card still open here, for want of its END, is replaced and lost.
            card.emplace();
        } else if (!card) {
            continue;
        } else if (name == "END") {
            // Counts the cards kept so far, so after two of them a card without a UID gets "2".
            // Cards that were left out do not count.
            if (card->id.empty()) card->id = std::to_string(book.cards_.size());
            if (!card->name.empty() || !card->phones.empty() || !card->emails.empty()) {
                book.cards_.push_back(std::move(*card));
            }
            card.reset();
        } else if (name == "FN") {
            card->name = value;
        } else if (name == "UID") {
            card->id = value;
        } else if (name == "EMAIL" && !value.empty()) {
            card->emails.push_back({WithoutScheme(value, "mailto:"), TypeOf(parameters)});
        } else if (name == "TEL" && !value.empty()) {
            card->phones.push_back({WithoutScheme(value, "tel:"), TypeOf(parameters)});
        }
    }
    return book;
}

std::vector<uint8_t> ContactBook::Record(const Card& card) {
    std::vector<uint8_t> out;
    Put(out, card.id);
    Put(out, card.name);
    Put(out, 0);  // no photo
    Put(out, Count(card.phones.size()));
    // Runs to the limited count, not to the size, so that the entries written match the number
    // just before them.
    for (size_t i = 0; i < static_cast<size_t>(Count(card.phones.size())); ++i) {
        Put(out, card.phones[i].value), Put(out, card.phones[i].type);
    }
    Put(out, Count(card.emails.size()));
    for (size_t i = 0; i < static_cast<size_t>(Count(card.emails.size())); ++i) {
        Put(out, card.emails[i].value), Put(out, card.emails[i].type);
    }
    Put(out, 0);  // no connections
    return out;
}

}  // namespace hoplark
