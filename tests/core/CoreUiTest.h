#pragma once

#include "core/CoreTypes.h"
#include "engine/ui/UiTest.h"

namespace hoplark {

/// A screen worked through real input events, which also knows the components of core/.
class CoreUiTest : public UiTest {
protected:
    static constexpr Vec2 kMiddle{1024, 768};

    CoreUiTest() { RegisterCoreTypes(TypeRegistry::Current()); }
};

}  // namespace hoplark
