/*
 * Switches nodes on and off on request, after a time or by platform. Lists and children go through
 * SetAllActive, which passes over empty references, while two of the behaviours switch off their
 * own node directly. Delayed actions run as routines that call the immediate ones once the wait is
 * over.
 */
#include "core/objects/Switches.h"

#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        if (node) node->SetActive(active);
    }
}

}  // namespace

void EnableDisableObjects::Describe(Schema<EnableDisableObjects>& type) {
    type.Field("EnableObjects", &EnableDisableObjects::EnableObjects)
        .Field("DisableObjects", &EnableDisableObjects::DisableObjects)
        .Action("EnableOBJ", &EnableDisableObjects::EnableOBJ)
        .Action("DisableOBJ", &EnableDisableObjects::DisableOBJ)
        .Action("EnableAndDisableOBJ", &EnableDisableObjects::EnableAndDisableOBJ)
        .Action("EnableObjWithDelay", &EnableDisableObjects::EnableObjWithDelay)
        .Action("DisableObjWithDelay", &EnableDisableObjects::DisableObjWithDelay);
}

void EnableDisableObjects::EnableOBJ() {
    SetAllActive(EnableObjects, true);
}

void EnableDisableObjects::DisableOBJ() {
    SetAllActive(DisableObjects, false);
}

void EnableDisableObjects::EnableAndDisableOBJ() {
    EnableOBJ();
    // Disabling comes second, so a node in both lists ends up off.
    DisableOBJ();
}

Routine EnableDisableObjects::DelayAndEnable(float seconds) {
    co_await Seconds(seconds);
    // The list is read after the wait, so changes made to it meanwhile count.
    EnableOBJ();
}

Routine EnableDisableObjects::DelayAndDisable(float seconds) {
    co_await Seconds(seconds);
    DisableOBJ();
}

void DeActivateAfterTime::Describe(Schema<DeActivateAfterTime>& type) {
    type.Field("Delay", &DeActivateAfterTime::Delay);
}

void DeActivateAfterTime::OnEnable() {
    _enableTime = Time::Now();
}

void DeActivateAfterTime::OnFrame() {
    // Switched on at 10 with a Delay of 5, the node goes off in the first frame at 15 or later.
    // Delay is read each frame, so a change applies to a wait already running.
    if (Time::Now() >= _enableTime + Delay) Owner().SetActive(false);
}

void DisableMobileContent::Describe(Schema<DisableMobileContent>& type) {
    type.Field("enableMobileControls", &DisableMobileContent::enableMobileControls)
        .Action("SetMobileControlsStatus", &DisableMobileContent::SetMobileControlsStatus)
        .Action("UpdateControlStatus", &DisableMobileContent::UpdateControlStatus);
}

void DisableMobileContent::OnCreate() {
    // With both equal, UpdateControlStatus does nothing until the field is changed.
    enableMobileControls = mobileControlsPreviousState = true;
    SetMobileControlsStatus(true);
}

void DisableMobileContent::SetMobileControlsStatus(bool activeStatus) {
    SetAllActive(Owner().Children(), activeStatus);
}

void DisableMobileContent::UpdateControlStatus() {
    // exchange stores the new value and returns the old one. When the field goes from true to
    // false, the first call gets true, sees a difference and hides the children; a second call
    // gets false and does nothing.
    if (std::exchange(mobileControlsPreviousState, enableMobileControls) != enableMobileControls) {
        SetMobileControlsStatus(enableMobileControls);
    }
}

void PlatformDisable::Describe(Schema<PlatformDisable>& type) {
    type.Field("disableOnPlatform", &PlatformDisable::disableOnPlatform);
}

void PlatformDisable::OnCreate() {
    // kRunningOn is Desktop, so the default of Console leaves the node on.
    if (disableOnPlatform == kRunningOn) Owner().SetActive(false);
}

}  // namespace hoplark
