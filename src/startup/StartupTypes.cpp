/*
 * Adds the five start-up components to the type registry in one call, which needs their full class
 * definitions.
 */
#include "startup/StartupTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "startup/DownloadObb.h"
#include "startup/DownloadObb_min.h"
#include "startup/WaitAndLoadScene.h"
#include "startup/dataSetCopier.h"

namespace hoplark {

void RegisterStartupTypes(TypeRegistry& types) {
    types.Add<DownloadObb, DownloadObb_min, SplitBuildInfo, dataSetCopier, WaitAndLoadScene>();
}

}  // namespace hoplark
