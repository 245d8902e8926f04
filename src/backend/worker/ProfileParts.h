#pragma once

#include "backend/account/Registration.h"
#include "backend/stores/ProfileFiles.h"
#include "backend/stores/TransactionQueue.h"
#include "backend/stores/TuningDocuments.h"
#include "backend/stores/VarointStore.h"
#include "backend/variables/ProfileVariables.h"
#include "backend/web/DirectRequests.h"
#include "backend/web/Welcome.h"
#include "backend/worker/WakeUp.h"

namespace hoplark {

class Platform;

/// All that the profile client shares with its worker, wired together. None of it belongs to a scene.
struct ProfileParts {
    /// Takes the host from the setting `backendUrl`, and the integrity constant from `integrityKey`.
    ProfileParts(Platform& platform, VariablePrefixes prefixes);

    /// Makes the worker's next pass begin as at launch. The variables and the device record are kept until then.
    void Init();

    const Clock& clock;
    ProfileLog log;
    NetworkStatus status;
    WakeUp wakeUp;
    ProfileFiles files;
    Credentials credentials;
    WebLayer web;
    Welcome welcome{web, log};
    DirectRequests requests{web, credentials, status};
    Registration registration{*this};
    TransactionQueue transactions;
    ProfileVariables variables;
    VarointStore varoint{*this};
    TuningDocuments tuning{*this};
    /// The first synchronisation is over, whether or not it reached the backend.
    std::atomic<bool> readyForAction = false;

private:
    void InitHosts();
};

}  // namespace hoplark
