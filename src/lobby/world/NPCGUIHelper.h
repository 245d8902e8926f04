#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// A few things that the lobby's buttons and animation events do.
class NPCGUIHelper : public DebugBehaviour {
public:
    static void Describe(Schema<NPCGUIHelper>& type);

    /// Puts the node tagged "RootCam" where the target is.
    void SnapRootCam(const Ref<Node>& target);
    void ExecuteTargetOnClick(const Ref<Node>& target);
    void StartCustomizationPlayer();
    /// Keeps the look.
    void StopCustomizationPlayer();

private:
    Ref<Node> rootCam_;
};

}  // namespace hoplark
