#pragma once

#include "core/CoreUiTest.h"
#include "lobby/LobbyTypes.h"

namespace hoplark {

/// A lobby's scene written in place, worked through real input, with the components of core/ and lobby/.
class LobbyTest : public CoreUiTest {
protected:
    LobbyTest() { RegisterLobbyTypes(TypeRegistry::Current()); }
};

}  // namespace hoplark
