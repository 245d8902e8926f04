#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"

namespace hoplark {

enum class TrackableStatus {
    NoPose,    ///< not seen
    Limited,   ///< seen, but too poorly to place
    Detected,  ///< found in this frame after not being seen
    Tracked,   ///< seen again in the next frame
    ExtendedTracked,
};

/// The scene object of one image target, made by the tracking engine when the target's data set is activated. While
/// the target is seen, the engine places the object where the printed picture lies: its centre at the origin, the
/// picture in the local x-z plane with its top edge towards +z, and +y standing up out of the print, one unit a metre.
class ImageTarget : public Component {
public:
    std::string TargetName;
    float WidthMetres = 0;
    float HeightMetres = 0;

    static void Describe(Schema<ImageTarget>& type);

    TrackableStatus Status() const { return status_; }
    /// Handlers take the status before and the status now, on the main thread.
    void RegisterTrackableEventHandler(const SceneObject& owner, std::function<void(TrackableStatus, TrackableStatus)>);
    void UnregisterTrackableEventHandler(const SceneObject& owner);

    /// For the tracking engine.
    void SetStatus(TrackableStatus status);
    int DataSetId = 0;

private:
    TrackableStatus status_ = TrackableStatus::NoPose;
    Signal<TrackableStatus, TrackableStatus> changed_;
};

}  // namespace hoplark
