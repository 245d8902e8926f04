/*
 * Gets a device started: it serves the welcome document, creates a profile with its first device,
 * issues tokens to registered devices and reads out a device's counter. What is stored goes
 * through the profile, vault, friend and device stores, and the handlers here only join their
 * steps.
 */
#include "backend/protocol/DatabaseObjectId.h"
#include "server/handlers/Handlers.h"
#include "server/store/Friends.h"
#include "server/store/Profiles.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

Json Welcome(const ServerCall& call) {
    return call.content.welcome;
}

/// What the game tells of its machine is not kept: nothing here has a use for it.
Json CreateProfile(const ServerCall& call) {
    const std::string profile = Profiles::Create(call.database);
    // The route is open to anyone, so the new profile's id is handed on rather than read from the
    // call. The device comes last because its registration is the reply.
    Vaults::WelcomeNewcomer(call, profile);
    Friends::Greet(call.database, profile, call.nowMs);
    return Devices::Register(call.database, profile);
}

Json IssueToken(const ServerCall& call) {
    return Devices::IssueToken(call.database, call.Sender().id, call.nowMs);
}

Json ReadCounter(const ServerCall& call) {
    const auto id = DatabaseObjectId::TryParse(call.Text("device"));
    if (!id) throw RequestError("'device' must be an id");
    // Looked up in the form that ToString() gives, not as the sender spelled it.
    const auto device = Devices::Find(call.database, id->ToString());
    if (!device) throw Refusal("no such device");
    return Json::Object({{"counter", device->counter}});
}

}  // namespace

void InstallRegistration(Routes& routes, Database&) {
    routes.direct["/welcome"] = {HttpMethod::Get, Routes::Access::Anyone, Welcome};
    routes.direct["/profile/create"] = {HttpMethod::Post, Routes::Access::Anyone, CreateProfile};
    routes.direct["/profile/token"] = {HttpMethod::Get, Routes::Access::Player, IssueToken};
    routes.direct["/profile/counter"] = {HttpMethod::Get, Routes::Access::Anyone, ReadCounter};
    routes.transactions["/nop"] = [](const ServerCall&) {};
}

}  // namespace hoplark
