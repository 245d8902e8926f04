#pragma once

#include "core/CoreTypes.h"
#include "support/WorldTest.h"

namespace hoplark {

/// A world that also knows the components of core/.
class CoreTest : public WorldTest {
protected:
    CoreTest() { RegisterCoreTypes(TypeRegistry::Current()); }
};

}  // namespace hoplark
