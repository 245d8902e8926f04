/*
 * Registers devices, issues their tokens and finds a device by id, key or token. Key and token are
 * handed out once in plain text and stored as hashes, so a check hashes what the caller offers and
 * compares that. Both credential lookups end in Find, which builds the result from the devices
 * row.
 */
#include "server/store/Devices.h"

#include "platform/Base36.h"
#include "platform/Crypto.h"
#include "server/store/Secrets.h"

namespace hoplark::Devices {
namespace {

constexpr int64_t kHourMs = int64_t{60} * 60 * 1000;
constexpr int64_t kTokenLifeMs = 24 * kHourMs;
/// A game drops its token by its own clock, which may be slow.
constexpr int64_t kTokenGraceMs = 24 * kHourMs;

std::string HashKey(const std::string& device, const std::string& key) {
    // With the id in the hashed text, the same key on two devices gives two different hashes.
    return Secrets::Hash(device + ":" + key);
}

}  // namespace

void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, profile TEXT NOT NULL REFERENCES profiles,"
        " key_hash TEXT NOT NULL, seed INTEGER NOT NULL, counter INTEGER NOT NULL)");
    database.Run(
        "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, device TEXT NOT NULL REFERENCES devices,"
        " expires INTEGER NOT NULL)");
}

Json Register(Database& database, const std::string& profile) {
    const std::string id = Secrets::NewId();
    const std::string key = Base36::Encode(Secrets::NewNumber());
    const int64_t seed = Secrets::NewNumber();
    // The counter starts at 0 here and in the returned record, so the game and the backend begin
    // with the same number.
    database.Run("INSERT INTO devices VALUES (?, ?, ?, ?, 0)", {id, profile, HashKey(id, key), seed});
    return Json::Object(
        {{"device", id}, {"profile", profile}, {"key", key}, {"seed", Base36::Encode(seed)}, {"counter", 0}});
}

Json IssueToken(Database& database, const std::string& device, int64_t nowMs) {
    const std::string token = Secrets::NewToken();
    // The game is told the earlier of two ends. For a token issued at hour 0, "expire" says hour
    // 24 while the row lasts until hour 48.
    const int64_t expire = nowMs + kTokenLifeMs;
    // Clears the outdated tokens of all devices. The strict comparison matches the >= in
    // FindByToken, so a token is not deleted in the last millisecond in which it still counts.
    database.Run("DELETE FROM tokens WHERE expires < ?", {nowMs});
    database.Run("INSERT INTO tokens VALUES (?, ?, ?)", {Secrets::Hash(token), device, expire + kTokenGraceMs});
    return Json::Object({{"token", token}, {"expire", expire}});
}

void AdvanceCounter(Database& database, const std::string& device) {
    // The database adds the one itself, so no earlier read can be written back. An unknown id
    // changes nothing.
    database.Run("UPDATE devices SET counter = counter + 1 WHERE id = ?", {device});
}

std::optional<RegisteredDevice> Find(Database& database, const std::string& id) {
    const auto row = database.First("SELECT profile, seed, counter FROM devices WHERE id = ?", {id});
    if (!row) return std::nullopt;
    return RegisteredDevice{id, row->Text(0), static_cast<uint32_t>(row->Integer(1)),
                            static_cast<int>(row->Integer(2))};
}

std::optional<RegisteredDevice> FindByKey(Database& database, const std::string& id, const std::string& key) {
    const auto row = database.First("SELECT key_hash FROM devices WHERE id = ?", {id});
    // An unknown id and a wrong key both give nullopt, so the caller cannot tell them apart.
    return row && Crypto::SecretsEqual(row->Text(0), HashKey(id, key)) ? Find(database, id) : std::nullopt;
}

std::optional<RegisteredDevice> FindByToken(Database& database, const std::string& token, int64_t nowMs) {
    // The grace period is already in the stored time, so it must not be added again here.
    const auto row =
        database.First("SELECT device FROM tokens WHERE hash = ? AND expires >= ?", {Secrets::Hash(token), nowMs});
    return row ? Find(database, row->Text(0)) : std::nullopt;
}

}  // namespace hoplark::Devices
