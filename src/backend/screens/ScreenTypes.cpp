#include "backend/screens/ScreenTypes.h"

#include "backend/NetworkPlayManager.h"
#include "backend/SurveyClient.h"
#include "backend/screens/AccountScreen.h"
#include "backend/screens/NetworkChecker.h"
#include "backend/screens/NoConnectionStartup.h"
#include "backend/screens/ProfileClientGUI.h"
#include "backend/screens/ProfileTransferUI.h"
#include "backend/screens/SignInPopUp.h"
#include "backend/screens/TransferClient.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

void RegisterScreenTypes(TypeRegistry& types) {
    types.Add<NetworkChecker, NoConnectionStartup, ProfileClientGUI, SignInPopUp>();
    types.Add<AccountScreen, ProfileTransferUI, TransferClient>();
    types.Add<NetworkPlayManager, SurveyClient>();
}

}  // namespace hoplark
