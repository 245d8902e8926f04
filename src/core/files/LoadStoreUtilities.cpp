/*
 * Reads whole text files as UTF-8 without a byte-order mark, and writes texts and JSON by
 * replacing the file. Disk files and content resources differ in where their bytes come from, but
 * pass through the same decoder, which chooses the encoding by the mark alone. JSON goes through
 * the string functions in both directions.
 */
#include "core/files/LoadStoreUtilities.h"

#include "engine/content/Content.h"
#include "platform/Strings.h"

namespace hoplark {

namespace {

using namespace std::string_view_literals;

constexpr char32_t kReplacement = 0xFFFD;

struct WideEncoding {
    std::string_view mark;  ///< as long as one code unit
    bool bigEndian;
};

/// The first mark begins like the third, so the order matters.
constexpr WideEncoding kWideEncodings[] = {
    {"\xFF\xFE\0\0"sv, false}, {"\0\0\xFE\xFF"sv, true}, {"\xFF\xFE"sv, false}, {"\xFE\xFF"sv, true}};

std::string DecodeWide(std::string_view bytes, const WideEncoding& encoding) {
    const size_t width = encoding.mark.size();
    const auto unitAt = [&](size_t at) {
        char32_t unit = 0;
        // Covers both a unit cut off by the end of the bytes and the look-ahead from the last
        // unit. 0xFFFD masked with 0xFC00 is 0xFC00, so it is not mistaken for the second half of
        // a pair.
        if (at + width > bytes.size()) return kReplacement;
        for (size_t i = 0; i < width; ++i) {
            // The most significant byte must come first, so little-endian units are read from
            // their last byte: 41 00 gives 0x00, then 0x0041.
            unit = unit << 8 | static_cast<unsigned char>(bytes[at + (encoding.bigEndian ? i : width - 1 - i)]);
        }
        return unit;
    };
    std::string text;
    // The mark is one unit long, so starting at the width skips it.
    for (size_t at = width; at < bytes.size(); at += width) {
        char32_t code = unitAt(at);
        const char32_t next = unitAt(at + width);
        if (width == 2 && (code & 0xFC00) == 0xD800 && (next & 0xFC00) == 0xDC00) {
            // Each half of a UTF-16 pair carries ten bits: D83D DE00 gives 0x3D << 10 | 0x200 =
            // 0xF600, and with 0x10000 added, U+1F600. The extra step then keeps the second half
            // from being decoded again.
            code = 0x10000 + ((code & 0x3FF) << 10 | (next & 0x3FF));
            at += width;
        }
        text += Strings::ToUtf8({&code, 1});
    }
    return text;
}

std::string Decode(std::string bytes) {
    for (const WideEncoding& encoding : kWideEncodings) {
        if (bytes.starts_with(encoding.mark)) return DecodeWide(bytes, encoding);
    }
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kUtf8Mark)) bytes.erase(0, kUtf8Mark.size());
    // Bytes without a mark come back unchanged, with no check that they are valid UTF-8.
    return bytes;
}

}  // namespace

std::string LoadStoreUtilities::LoadString(const Files::Path& filePath) {
    return Decode(Files::Read(filePath));
}

Json LoadStoreUtilities::LoadJSON(const Files::Path& filePath) {
    return Json::Parse(LoadString(filePath));
}

void LoadStoreUtilities::StoreString(const Files::Path& filePath, std::string_view str, Files::Access access) {
    Files::Replace(filePath, str, access);
}

void LoadStoreUtilities::StoreJSON(const Files::Path& filePath, const Json& jsonObject, bool noEmpty) {
    const std::string text = jsonObject.Write();
    // The test is on the outermost value, so an object that holds an empty one, such as {"a":{}},
    // is still stored.
    if (noEmpty && (text == "{}" || text == "[]")) return;
    StoreString(filePath, text);
}

void LoadStoreUtilities::StoreJSONFormatted(const Files::Path& filePath, const Json& jsonObject) {
    StoreString(filePath, jsonObject.WriteIndented());
}

std::string TextAssetExtensions::GetContentsWithoutBom(const std::string& resource) {
    return Decode(Content::Current().ReadFile(resource));
}

std::string ResourcesLoader::LoadTextFile(const std::string& id) {
    return TextAssetExtensions::GetContentsWithoutBom(id);
}

}  // namespace hoplark
