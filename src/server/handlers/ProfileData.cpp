#include "backend/protocol/VariablesDocument.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"

namespace hoplark {
namespace {

Json ReadVariables(const ServerCall& call) {
    return Profiles::ReadVariables(call.database, call.Profile());
}

/// Values and time stamps are always JSON strings, where a plain writer would make numbers of them.
std::string VariablesText(const Json& variables) {
    return VariablesDocument::Write(VariablesDocument::Read(variables));
}

void SetVariable(const ServerCall& call) {
    const std::string name = call.Text("name");
    // The game will not have a variable "--", and could never again read a profile that held one.
    if (name.empty() || name == "--") throw Refusal("no variable can have that name");
    Profiles::WriteVariable(call.database, call.Profile(), name, call.Text("value"), call.Timestamp());
}

Json WriteVariable(const ServerCall& call) {
    SetVariable(call);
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
