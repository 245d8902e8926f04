#pragma once

#include "core/logging/DebugBehaviour.h"

// Behaviours that clear away what has served its purpose.
namespace hoplark {

/// Removes a particle effect once it has died out.
class AutoDestruct : public DebugBehaviour {
public:
    bool OnlyDeactivate = false;

    static void Describe(Schema<AutoDestruct>& type);

    void OnEnable() override { Start(AwaitTheEnd()); }

private:
    Routine AwaitTheEnd();
};

/// Removes a node that is only there to help lay out a scene. A topmost one is switched off instead.
class DeleteOnCreate : public Component {
public:
    void OnCreate() override;
};

/// Removes the placeholders below its node when the scene starts.
class DeleteChildrenAtRuntime : public Component {
public:
    void OnStart() override;
};

}  // namespace hoplark
