#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ar/CameraDevice.h"
#include "engine/ar/DataSet.h"
#include "engine/ar/ImageTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"

namespace hoplark {

class Camera;

enum class TrackingInitError {
    Success,
    NoCameraDevice,  ///< no camera, or it could not be opened
    CameraFailed,    ///< it stopped giving pictures
};

/// Augmented reality for one scene: opens the camera, shows its picture behind the world, finds the image targets of
/// the active data sets in each frame on a thread of its own and places their scene objects where the prints lie, so
/// that whatever hangs below them stands on the paper. The main camera stays where it is and takes the lens's view.
///
/// Reports come on the main thread: a target's status changes, and after each camera frame whose tracking is done, the
/// trackables-updated handlers. Tracking never holds up a frame; the poses lag the picture by the frames it takes.
class TrackingEngine : public Component {
public:
    float LensFieldOfView = 50;  ///< vertical, in degrees: desktop cameras do not tell theirs

    static void Describe(Schema<TrackingEngine>& type);

    /// The first in the loaded scenes, if any.
    static Ref<TrackingEngine> Instance();

    void RegisterInitErrorCallback(const SceneObject& owner, std::function<void(TrackingInitError)> handler);
    void RegisterTrackablesUpdated(const SceneObject& owner, std::function<void()> handler);
    void UnregisterTrackablesUpdated(const SceneObject& owner);

    bool IsInitialized() const { return camera_ != nullptr; }
    /// Opens the platform's camera and reports the outcome to the init-error handlers, `Success` included.
    void Init();
    /// Closes the camera, stops tracking and loses every target's pose; the data sets stay active.
    void Deinit();
    /// Null before `Init` and without a camera.
    CameraDevice* GetCameraDevice() const { return camera_.get(); }

    /// The object tracker's data sets.
    std::shared_ptr<DataSet> CreateDataSet() const;
    /// Makes a scene object with an `ImageTarget`, named after the target, for each target of the loaded set, at the
    /// world's origin, and starts looking for them. False for a set not loaded, or one already active.
    bool ActivateDataSet(const std::shared_ptr<DataSet>& dataSet);
    /// The state manager: the target objects of all active sets, in the order they were made.
    std::vector<Ref<ImageTarget>> GetTrackableBehaviours() const;

    /// The camera's colour picture, renewed with every frame.
    const Asset<Texture>& CameraTexture() const { return texture_; }
    /// The lens in the pixels of the last frame.
    CameraLens Lens() const;
    /// Frames whose tracking is done and reported.
    int64_t FramesTracked() const { return framesTracked_; }

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    struct Work;

    void ShowFrame(const std::shared_ptr<const CameraFrame>& frame);
    void HandOver(const std::shared_ptr<const CameraFrame>& frame);
    void TakeResults();
    void PlaceTarget(ImageTarget& target, const TargetSighting& sighting, const Camera& eye) const;
    void FitMainCamera() const;
    void StopWorker();

    std::unique_ptr<CameraDevice> camera_;
    Asset<Texture> texture_;
    int64_t shown_ = 0;
    int64_t framesTracked_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::vector<std::shared_ptr<DataSet>> active_;
    std::vector<Ref<ImageTarget>> targets_;
    std::shared_ptr<Work> work_;
    std::thread worker_;
    Signal<TrackingInitError> initError_;
    Signal<> updated_;
    bool failureReported_ = false;
};

}  // namespace hoplark
