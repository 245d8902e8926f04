/*
 * Ties accounts of a sign-in source to profiles, so that a player can come back to the same
 * profile from another device. A token is verified first and yields the account's name; the
 * sign_ins table then leads from source and account to the profile. Each link is held twice, as a
 * row of that table and as a bit in the profile's integer block, so Attach and Unlink must change
 * both.
 */
#include "backend/protocol/AuthSource.h"
#include "server/SignInToken.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

struct Account {
    int source;
    std::string name;
};

int Source(const ServerCall& call) {
    const int source = call.Integer("source");
    if (source != static_cast<int>(AuthSource::Google)) throw Refusal("unknown sign-in source");
    return source;
}

// The account's name comes out of the verified token, while the source is read from the call.
Account Verified(const ServerCall& call, std::string_view token) {
    const auto name = SignInToken::Verify(call.settings.signInSecret, token, call.nowMs);
    if (!name) throw Refusal("the sign-in could not be verified");
    return {Source(call), *name};
}

std::optional<std::string> ProfileOf(Database& database, const Account& account) {
    const auto row =
        database.First("SELECT profile FROM sign_ins WHERE source = ? AND account = ?", {account.source, account.name});
    if (!row) return std::nullopt;
    return row->Text(0);
}

void MarkLinked(Database& database, const std::string& profile, int source, bool linked) {
    VarointData block = Profiles::ReadBlock(database, profile);
    // The source serves as a bit mask, so the links to other sources are kept. With a source of 4,
    // for example, linking turns 1 into 5 and unlinking turns 5 back into 1.
    block.Auth = linked ? block.Auth | source : block.Auth & ~source;
    Profiles::WriteBlock(database, profile, block);
}

/// Takes the place of any account of that source which the profile had.
void Attach(Database& database, const std::string& profile, const Account& account) {
    // REPLACE drops a row that clashes with either key of the table: the same source and account,
    // or the same source and profile. That is what holds a profile to one account of each source.
    database.Run("INSERT OR REPLACE INTO sign_ins VALUES (?, ?, ?)", {account.source, account.name, profile});
    MarkLinked(database, profile, account.source, true);
}

/// A first launch has the token in its body and is given a profile if the account has none. A game that is registered
/// has it in the query, and must not be moved to an empty profile.
Json SignIn(const ServerCall& call) {
    const Account account = Verified(call, call.sender ? call.Text("token") : call.Body()["data"].AsText());
    std::optional<std::string> profile = ProfileOf(call.database, account);
    // The welcome goes with the creation, so a known account that signs in again does not get it
    // twice.
    if (!profile) {
        if (call.sender) throw Refusal("the account has no profile");
        profile = Profiles::Create(call.database);
        Vaults::WelcomeNewcomer(call, *profile);
        Attach(call.database, *profile, account);
    }
    return Devices::Register(call.database, *profile);
}

void Link(const ServerCall& call) {
    const Account account = Verified(call, call.Body()["data"].AsText());
    // An account that no profile has counts as the caller's own, and linking the same one again
    // passes too. Without this check, Attach would take the account away from the other profile.
    if (ProfileOf(call.database, account).value_or(call.Profile()) != call.Profile()) {
        throw Refusal("the account belongs to another profile");
    }
    Attach(call.database, call.Profile(), account);
}

void Unlink(const ServerCall& call) {
    const int source = Source(call);
    call.database.Run("DELETE FROM sign_ins WHERE source = ? AND profile = ?", {source, call.Profile()});
    MarkLinked(call.database, call.Profile(), source, false);
}

}  // namespace

void InstallSignIn(Routes& routes, Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS sign_ins (source INTEGER NOT NULL, account TEXT NOT NULL,"
        " profile TEXT NOT NULL REFERENCES profiles, PRIMARY KEY (source, account), UNIQUE (source, profile))");
    routes.direct["/profile/auth"] = {HttpMethod::Post, Routes::Access::Anyone, SignIn};
    routes.transactions["/profile/link"] = Link;
    routes.transactions["/profile/unlink"] = Unlink;
}

}  // namespace hoplark
