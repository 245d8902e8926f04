/*
 * Changes case, searches, cuts and converts text without consulting the locale. The plain case
 * functions work byte by byte and touch ASCII letters only, while `LowerText` and `Characters`
 * walk the text through one UTF-8 decoder that always consumes at least one byte, so their loops
 * end on damaged input too. `ToUtf8` is the way back and shares the decoder's table of sequence
 * lengths and its test for valid characters.
 */
#include "platform/Strings.h"

#include <algorithm>
#include <bit>

namespace hoplark::Strings {
namespace {

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char32_t kReplacement = 0xFFFD;
/// The first character that needs a sequence of each length.
constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

// Surrogates, U+D800 to U+DFFF, belong to UTF-16 and are no characters of their own.
bool IsCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

/// The first character, and how many bytes it takes.
std::pair<char32_t, int> DecodeOne(std::string_view text) {
    // The text must not be empty, which the callers' loops ensure.
    const auto lead = static_cast<unsigned char>(text[0]);
    // The leading one bits of the first byte give the length: 0xC3 is 11000011, so two bytes. A
    // single one bit marks a continuation byte, which cannot start a sequence.
    const int length = std::countl_one(lead);
    if (length == 0) return {lead, 1};
    if (length == 1 || length > 4 || length > std::ssize(text)) return {kReplacement, 1};
    // Keeps the payload bits of the lead. For C3 A9 that is 3, and the next byte adds six bits: 3
    // << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return {kReplacement, 1};
        code = code << 6 | (text[i] & 0x3F);
    }
    // Refuses overlong forms: C0 80 would decode to 0, which needs only one byte.
    const bool sound = code >= kFirstOfLength[length] && IsCharacter(code);
    return sound ? std::pair(code, length) : std::pair(kReplacement, 1);
}

/// The small letter of a capital beyond ASCII: those of the Latin, Greek and Cyrillic alphabets. Others stay.
char32_t LowerBeyondAscii(char32_t code) {
    // U+00D7 is the multiplication sign and U+03A2 is unassigned, so neither has a small letter.
    if ((code >= 0xC0 && code <= 0xDE && code != 0xD7) || (code >= 0x391 && code <= 0x3AB && code != 0x3A2) ||
        (code >= 0x410 && code <= 0x42F))
        return code + 0x20;
    if (code >= 0x400 && code <= 0x40F) return code + 0x50;
    if (code == 0x130) return U'i';
    if (code == 0x178) return 0xFF;
    // Latin Extended-A pairs each capital with the small letter after it; from U+0139 to U+0148 and from U+0179 the
    // capitals fall on odd numbers.
    const bool oddCapitals = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
    // U+0100 is even, outside the odd ranges, and becomes U+0101; U+0139 is odd, inside them, and
    // becomes U+013A. U+0138 is a small letter without a capital and would otherwise be shifted.
    if (code >= 0x100 && code <= 0x17F && code != 0x138 && code != 0x149 && code != 0x17F && code != 0x131)
        return (code % 2 == 1) == oddCapitals ? code + 1 : code;
    return code;
}

}  // namespace

std::string LowerText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const auto [code, length] = DecodeOne(text);
        const char32_t lower = code < 0x80 ? LowerLetter(static_cast<char>(code)) : LowerBeyondAscii(code);
        // Bytes that spell no character, and characters without a small letter, stay as they were.
        if (code == kReplacement || lower == code) {
            // Copying the source bytes, not the decoded code, keeps a damaged byte from turning
            // into U+FFFD.
            result.append(text.substr(0, length));
        } else {
            result += ToUtf8(std::u32string(1, lower));
        }
        text.remove_prefix(length);
    }
    return result;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string Upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Bytes beyond ASCII must match exactly.
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualIgnoringCase(text, "true")) return true;
    if (EqualIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // The result is a view into `text` and lives no longer than its characters.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever, so it leaves the text unchanged. Inserted text is
    // not searched again: "aa" to "b" turns "aaa" into "ba".
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    // The rest after the last separator is a piece even when empty: "a,,b" gives "a", "" and "b",
    // and an empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::u32string Characters(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto [code, length] = DecodeOne(text);
        characters += code;
        text.remove_prefix(length);
    }
    return characters;
}

std::string ToUtf8(std::u32string_view characters) {
    std::string text;
    for (char32_t code : characters) {
        if (!IsCharacter(code)) code = kReplacement;
        int length = 4;
        while (length > 1 && code < kFirstOfLength[length]) --length;
        // Cast to a byte, the shifted value leaves `length` leading ones: 0xFF00 >> 2 ends in
        // 0xC0. U+00E9 thus becomes 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        const unsigned marker = length == 1 ? 0 : 0xFF00 >> length;
        text += static_cast<char>(marker | code >> 6 * (length - 1));
        for (int i = length - 2; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return text;
}

}  // namespace hoplark::Strings
