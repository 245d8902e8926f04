#include "social/ar/targets/TargetPlacer.h"

#include "engine/ar/ImageTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/AugmentedAvatarManager.h"

namespace hoplark {

void TargetPlacer::Describe(Schema<TargetPlacer>& type) {
    type.Field("lingerTime", &TargetPlacer::lingerTime)
        .Field("augmentation", &TargetPlacer::augmentation)
        .Field("currentItem", &TargetPlacer::currentItem)
        .Action("OnTrackingFound", &TargetPlacer::OnTrackingFound)
        .Action("OnTrackingLost", &TargetPlacer::OnTrackingLost);
}

void TargetPlacer::OnStart() {
    mTrackableBehaviour = Owner().Get<ImageTarget>();
    if (mTrackableBehaviour) {
        mTrackableBehaviour->RegisterTrackableEventHandler(
            *this, [this](TrackableStatus before, TrackableStatus now) { OnTrackableStateChanged(before, now); });
    }
    found = false;
    // A target seen before the placer came reports no change until it is lost.
    if (mTrackableBehaviour) OnTrackableStateChanged(TrackableStatus::NoPose, mTrackableBehaviour->Status());
}

void TargetPlacer::OnDestroy() {
    if (mTrackableBehaviour) mTrackableBehaviour->UnregisterTrackableEventHandler(*this);
}

void TargetPlacer::OnTrackableStateChanged(TrackableStatus, TrackableStatus newStatus) {
    if (newStatus == TrackableStatus::Detected || newStatus == TrackableStatus::Tracked) {
        OnTrackingFound();
    } else {
        OnTrackingLost();
    }
}

void TargetPlacer::OnTrackingFound() {
    if (!augment) GetAugment();
    found = true;
    Log::Info("Trackable {} found", mTrackableBehaviour ? mTrackableBehaviour->TargetName : Owner().Name());
}

void TargetPlacer::OnTrackingLost() {
    if (!found) return;
    tick = 0;
    found = false;
    callHide = false;
}

void TargetPlacer::GetAugment() {
    if (!currentItem || !augmentation) return;
    augment = augmentation->GetAugment(*currentItem);
    if (!augment) return;
    augment->Owner().SetParent(Owner(), Keep::LocalPose);
    augment->ShowItem(*currentItem);
}

void TargetPlacer::OnFrame() {
    if (found) {
        if (!augment) GetAugment();
        return;
    }
    if (callHide) return;
    if (!augment) {
        callHide = true;
        return;
    }
    tick += Time::Delta();
    if (tick >= lingerTime) GiveBack();
}

void TargetPlacer::GiveBack() {
    if (augmentation) augmentation->HideAugment(augment);
    augment = {};
    callHide = true;
}

}  // namespace hoplark
