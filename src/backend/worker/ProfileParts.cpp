#include "backend/worker/ProfileParts.h"

#include "platform/Platform.h"

namespace hoplark {

ProfileParts::ProfileParts(Platform& platform, VariablePrefixes prefixes)
    : clock(platform.clock),
      wakeUp(platform.busy),
      files(platform.data.Path(), platform.clock, log),
      web(platform.http, platform.clock, credentials, status, log),
      transactions(*this, static_cast<uint32_t>(platform.installation.Integer("integrityKey"))),
      variables(*this, std::move(prefixes)) {
    web.hosts.Replace({platform.installation.Text("backendUrl")});
}

void ProfileParts::Init() {
    readyForAction = false;
    status.registrationFailed = status.requireNetwork = status.criticalNetworkError = false;
    requests.InitRequests();
    varoint.InitVaroint();
    tuning.TuningInit();
    registration.Init();
    credentials.DropToken();
    transactions.Init();
    variables.Init();
    InitHosts();
}

void ProfileParts::InitHosts() {
    try {
        web.hosts.Replace(HostList::ReadEntries(files.HostPath()));
    } catch (const FileError& error) {
        if (!error.IsMissing()) log.Error(error.what());
    }
    web.hosts.Shuffle();
    web.ForgetLastAlive();
    welcome.hasBeenWelcomed = false;
}

}  // namespace hoplark
