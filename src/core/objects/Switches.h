#pragma once

#include "engine/scene/Component.h"

// Behaviours that switch nodes on and off.
namespace hoplark {

/// Two lists of nodes for content's events to switch, now or after a delay.
class EnableDisableObjects : public Component {
public:
    std::vector<Ref<Node>> EnableObjects;
    std::vector<Ref<Node>> DisableObjects;

    static void Describe(Schema<EnableDisableObjects>& type);

    void EnableOBJ();
    void DisableOBJ();
    void EnableAndDisableOBJ();
    void EnableObjWithDelay(float seconds) { Start(DelayAndEnable(seconds)); }
    void DisableObjWithDelay(float seconds) { Start(DelayAndDisable(seconds)); }

private:
    Routine DelayAndEnable(float seconds);
    Routine DelayAndDisable(float seconds);
};

/// Switches its node off a while after each time it was switched on.
class DeActivateAfterTime : public Component {
public:
    float Delay = 5;  ///< seconds

    static void Describe(Schema<DeActivateAfterTime>& type);

    void OnEnable() override;
    void OnFrame() override;

private:
    float _enableTime = 0;
};

/// Shows or hides the on-screen controls below it.
class DisableMobileContent : public Component {
public:
    bool enableMobileControls = false;

    static void Describe(Schema<DisableMobileContent>& type);

    void SetMobileControlsStatus(bool activeStatus);
    /// Applies `enableMobileControls` if it has changed.
    void UpdateControlStatus();

    void OnCreate() override;

private:
    bool mobileControlsPreviousState = false;
};

/// Switches off a node that must not appear on one kind of device.
class PlatformDisable : public Component {
public:
    enum class Kind { Desktop, Phone, Console };
    static constexpr Kind kRunningOn = Kind::Desktop;

    Kind disableOnPlatform = Kind::Console;

    static void Describe(Schema<PlatformDisable>& type);

    void OnCreate() override;
};

/// Only marks a node; it hides nothing.
class DisableChilderensRenders : public Component {};

}  // namespace hoplark
