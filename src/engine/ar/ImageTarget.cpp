/*
 * Keeps one target's tracking status and tells the connected handlers when it changes.
 */
#include "engine/ar/ImageTarget.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void ImageTarget::Describe(Schema<ImageTarget>& type) {
    type.Field("TargetName", &ImageTarget::TargetName)
        .Field("WidthMetres", &ImageTarget::WidthMetres)
        .Field("HeightMetres", &ImageTarget::HeightMetres);
}

void ImageTarget::RegisterTrackableEventHandler(const SceneObject& owner,
                                                std::function<void(TrackableStatus, TrackableStatus)> handler) {
    changed_.Connect(owner, std::move(handler));
}

void ImageTarget::UnregisterTrackableEventHandler(const SceneObject& owner) {
    changed_.Disconnect(owner);
}

// Setting the same status again stays silent. The new status is stored before the handlers run, so
// one that calls `Status()` agrees with its second argument.
void ImageTarget::SetStatus(TrackableStatus status) {
    if (status == status_) return;
    const TrackableStatus before = status_;
    status_ = status;
    changed_.Emit(before, status);
}

}  // namespace hoplark
