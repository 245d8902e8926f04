/*
 * Converts between UTF-8 and code points. When decoding, a byte that starts no sound sequence
 * becomes U+FFFD by itself and reading goes on at the next byte, so one bad byte does not swallow
 * the text after it.
 */
#include "engine/ui/text/Utf8.h"

#include <bit>

namespace hoplark::Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// The first character that needs a sequence of each length.
constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

/// The first character, and how many bytes it takes.
std::pair<char32_t, int> DecodeOne(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = std::countl_one(lead);
    if (length == 0) return {lead, 1};
    if (length == 1 || length > 4 || length > std::ssize(text)) return {kReplacement, 1};
    // Keeps the lead byte's own bits: 0xC3 has two leading ones, so 3 is left, and with 0xA9 after
    // it the code is 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return {kReplacement, 1};
        code = code << 6 | (text[i] & 0x3F);
    }
    // Refuses sequences longer than the character needs, and surrogates.
    const bool sound = code >= kFirstOfLength[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return sound ? std::pair(code, length) : std::pair(kReplacement, 1);
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto [code, length] = DecodeOne(text);
        characters += code;
        text.remove_prefix(length);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t code : characters) {
        int length = 4;
        while (length > 1 && code < kFirstOfLength[length]) --length;
        // The cast keeps the low byte: for a length of 2, 0x3FC0 becomes 0xC0.
        const unsigned marker = length == 1 ? 0 : 0xFF00 >> length;
        text += static_cast<char>(marker | code >> 6 * (length - 1));
        for (int i = length - 2; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return text;
}

}  // namespace hoplark::Utf8
