#include "backend/protocol/VariablesDocument.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Quests.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

Json ReadVariables(const ServerCall& call) {
    return Profiles::ReadVariables(call.database, call.Profile());
}

/// Values and time stamps are always JSON strings, where a plain writer would make numbers of them.
std::string VariablesText(const Json& variables) {
    return VariablesDocument::Write(VariablesDocument::Read(variables));
}

bool IsMission(std::string_view name) {
    return name == MissionRules::kStampCounter || name == MissionRules::kAtmCollected ||
           name == MissionRules::kLitterCollected || name == MissionRules::kLettersCollected;
}

std::string CheckedName(const ServerCall& call) {
    std::string name = call.Text("name");
    // The game will not have a variable "--", and could never again read a profile that held one.
    if (name.empty() || name == "--") throw Refusal("no variable can have that name");
    return name;
}

/// The write as it stands against what the profile held before it.
MissionWrite ReadMissionWrite(const ServerCall& call, const std::string& name) {
    const Json variables = Profiles::ReadVariables(call.database, call.Profile());
    MissionWrite write{.variable = name, .before = "0", .after = call.Text("value"), .timestamp = call.Timestamp()};
    if (variables.Has(name)) {
        write.before = variables[name]["value"].AsText();
        write.beforeTimestamp = variables[name]["timestamp"].AsInt64();
    }
    // The card's day is judged by the server's clock as well, so that a stamp dated ahead earns no day early.
    if (name == MissionRules::kStampCounter) write.timestamp = call.ActedAt();
    if (variables.Has("TimeZone")) write.utcOffset = std::atoi(variables["TimeZone"]["value"].AsText().c_str());
    return write;
}

/// A mission's step pays here what the game paid itself when it wrote it: once, and only in the order written.
void SetVariable(const ServerCall& call) {
    const std::string name = CheckedName(call);
    if (!IsMission(name) || !call.content.missions) {
        Profiles::WriteVariable(call.database, call.Profile(), name, call.Text("value"), call.Timestamp());
        return;
    }
    const MissionWrite write = ReadMissionWrite(call, name);
    if (MissionRules::Refuses(write)) throw Refusal("the stamp card cannot start again on the day of a stamp");
    // A write older than the one stored is out of order, and changes and pays nothing.
    if (!Profiles::WriteVariable(call.database, call.Profile(), name, write.after, call.Timestamp())) return;
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    const QuestConfig& config = call.content.questConfig;
    const auto payout = MissionRules::Pay(*call.content.missions, config, block, write);
    if (!payout) return;
    Vaults::Give(call, block, payout->reward);
    Quests::CountProgress(call, block, config, payout->progress);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

/// Outside the queue, in no order: so never a mission's, whose steps pay.
Json WriteVariable(const ServerCall& call) {
    const std::string name = CheckedName(call);
    if (IsMission(name)) throw Refusal("a mission's progress is written in order only");
    Profiles::WriteVariable(call.database, call.Profile(), name, call.Text("value"), call.Timestamp());
    return Json::Object();
}

Json ReadBlock(const ServerCall& call) {
    if (call.Integer("version") != VarointData::Version) throw Refusal("unknown version of the integer block");
    return Json::Object({{"data", Json::Parse(Profiles::ReadBlock(call.database, call.Profile()).ToJSON())}});
}

}  // namespace

void InstallProfileData(Routes& routes, Database&) {
    routes.direct["/variables/read"] = {HttpMethod::Get, Routes::Access::Player, ReadVariables, VariablesText};
    routes.direct["/variables/write"] = {HttpMethod::Post, Routes::Access::Player, WriteVariable};
    routes.direct["/varoint/read"] = {HttpMethod::Get, Routes::Access::Player, ReadBlock};
    routes.transactions["/variables/set"] = SetVariable;
}

}  // namespace hoplark
