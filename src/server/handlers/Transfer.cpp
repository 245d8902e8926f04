/*
 * Brings a profile to another device by a code that lasts one day: a player asks for the code, and
 * the device that enters it is registered on that player's profile. The table holds just a hash of
 * the code, so the reply is the one place that gives it in plain text.
 */
#include "server/handlers/Handlers.h"
#include "server/store/Secrets.h"

namespace hoplark {
namespace {

constexpr int kCodeGroups = 3;
constexpr int kCodeGroupLength = 7;
constexpr int64_t kCodeLifeMs = int64_t{24} * 60 * 60 * 1000;

Json CreateCode(const ServerCall& call) {
    const std::string code = Secrets::NewCode(kCodeGroups, kCodeGroupLength);
    // Clears away old rows only; Transfer checks the expiry for itself.
    call.database.Run("DELETE FROM transfer_codes WHERE expires < ?", {call.nowMs});
    call.database.Run("INSERT INTO transfer_codes VALUES (?, ?, ?, NULL)",
                      {Secrets::Hash(code), call.Profile(), call.nowMs + kCodeLifeMs});
    return Json::Object({{"code", code}});
}

/// A code belongs to the first device that enters it, which may enter it again in case the reply was lost.
Json Transfer(const ServerCall& call) {
    // Check and claim are one statement, so of two devices that enter a code together, the second
    // finds it claimed and gets no row.
    const auto code = call.database.First(
        "UPDATE transfer_codes SET claimed_by = ?1"
        " WHERE hash = ?2 AND expires >= ?3 AND (claimed_by IS NULL OR claimed_by = ?1) RETURNING profile",
        {call.Sender().id, Secrets::Hash(call.Text("code")), call.nowMs});
    if (!code) throw Refusal("wrong, used or expired code");
    return Devices::Register(call.database, code->Text(0));
}

}  // namespace

void InstallTransfer(Routes& routes, Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS transfer_codes (hash TEXT PRIMARY KEY, profile TEXT NOT NULL REFERENCES profiles,"
        " expires INTEGER NOT NULL, claimed_by TEXT REFERENCES devices)");
    routes.direct["/profile/code"] = {HttpMethod::Post, Routes::Access::Player, CreateCode};
    routes.direct["/profile/transfer"] = {HttpMethod::Post, Routes::Access::Player, Transfer};
}

}  // namespace hoplark
