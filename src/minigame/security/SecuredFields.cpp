/*
 * Holds named values as enciphered text in one store per world and turns them back on request.
 * Numbers are formatted as text and go through `SetString`, which enciphers them with a stream
 * made from the key, the entry's name and the byte's position; reads go through `Stored`, which
 * undoes this and checks the result. The setters make a key on first use, and a getter falls back
 * to its default whenever `Stored` or the parsing yields nothing.
 */
#include "minigame/security/SecuredFields.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

/// The world's store: the enciphered entries and the key they are enciphered with.
struct Store {
    std::map<std::string, std::string, std::less<>> entries;
    uint64_t key = 0;
    bool initialized = false;
};

Store& TheStore() {
    return World::Current().Service<Store>();
}

uint64_t Mix(uint64_t value) {
    // Unsigned arithmetic wraps modulo 2^64 here; the shifts and multiplications spread a change
    // in one input bit over the whole result.
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

/// The key stream differs for each entry name, so that equal values under different names look different.
uint8_t KeyByte(uint64_t key, std::string_view name, size_t position) {
    uint64_t seed = key;
    // The cast keeps a negative `char` from being sign-extended into the upper bits of the seed.
    for (const char c : name) seed = Mix(seed ^ static_cast<uint8_t>(c));
    return static_cast<uint8_t>(Mix(seed + position) >> 24);
}

/// The text, then one check byte, each enciphered by its place in the stream.
std::string Encipher(const Store& store, std::string_view name, std::string_view text) {
    std::string sealed(text.size() + 1, '\0');
    uint8_t check = 0x5a;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto plain = static_cast<uint8_t>(text[i]);
        // The check runs over the plain text and keeps the low 8 bits: for "7" (byte 55) it is 90
        // * 31 + 55 = 2845, which leaves 29. `Decipher` must start and step it in the same way.
        check = static_cast<uint8_t>(check * 31 + plain);
        sealed[i] = static_cast<char>(plain ^ KeyByte(store.key, name, i));
    }
    sealed[text.size()] = static_cast<char>(check ^ KeyByte(store.key, name, text.size()));
    return sealed;
}

std::optional<std::string> Decipher(const Store& store, std::string_view name, std::string_view sealed) {
    // Without this, `size() - 1` below would wrap round to a huge length.
    if (sealed.empty()) return std::nullopt;
    std::string text(sealed.size() - 1, '\0');
    uint8_t check = 0x5a;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto plain = static_cast<uint8_t>(static_cast<uint8_t>(sealed[i]) ^ KeyByte(store.key, name, i));
        check = static_cast<uint8_t>(check * 31 + plain);
        text[i] = static_cast<char>(plain);
    }
    const auto stored =
        static_cast<uint8_t>(static_cast<uint8_t>(sealed.back()) ^ KeyByte(store.key, name, text.size()));
    if (stored != check) return std::nullopt;
    return text;
}

std::optional<std::string> Stored(std::string_view key) {
    Store& store = TheStore();
    const auto entry = store.entries.find(key);
    if (entry == store.entries.end()) return std::nullopt;
    std::optional<std::string> text = Decipher(store, key, entry->second);
    // An entry holding empty text counts as missing, so `GetString` gives the default for it
    // although `HasKey` finds it.
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

void SecuredFields::Init() {
    Store& store = TheStore();
    // Not for secrets in the strict sense: it only has to differ from game to game and never be written down.
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Two draws fill the upper and lower 32 bits before the clock is mixed in.
    store.key = Mix((static_cast<uint64_t>(device()) << 32 | device()) ^ now);
    store.initialized = true;
}

bool SecuredFields::isInitialized() {
    return TheStore().initialized;
}

bool SecuredFields::HasKey(std::string_view key) {
    const Store& store = TheStore();
    return !store.entries.empty() && store.entries.contains(key);
}

void SecuredFields::SetString(std::string_view key, std::string_view val) {
    if (!isInitialized()) Init();
    Store& store = TheStore();
    store.entries.insert_or_assign(std::string(key), Encipher(store, key, val));
}

void SecuredFields::SetInt(std::string_view key, int val) {
    SetString(key, fmt::format("{}", val));
}

void SecuredFields::SetFloat(std::string_view key, float val) {
    // For example, 12345678 is written as 1.234568e+07, which stands for 12345680.
    SetString(key, fmt::format("{:.7g}", val));
}

std::string SecuredFields::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> text = Stored(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

int SecuredFields::GetInt(std::string_view key, int defaultValue) {
    const std::optional<std::string> text = Stored(key);
    const std::optional<int> number = text ? Strings::Parse<int>(*text) : std::nullopt;
    return number.value_or(defaultValue);
}

float SecuredFields::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<std::string> text = Stored(key);
    const std::optional<float> number = text ? Strings::Parse<float>(*text) : std::nullopt;
    // Infinity and NaN can be stored as text, but they read back as the default.
    return number && std::isfinite(*number) ? *number : defaultValue;
}

void SecuredFields::DeleteField(std::string_view key) {
    Store& store = TheStore();
    if (const auto entry = store.entries.find(key); entry != store.entries.end()) store.entries.erase(entry);
}

void SecuredFields::DeleteAllFields() {
    // The key and the `initialized` flag stay, so later writes go on under the same key.
    TheStore().entries.clear();
}

}  // namespace hoplark
