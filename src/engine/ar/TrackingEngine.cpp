/*
 * Splits image tracking between the main thread and a worker that meet in `Work`, under its mutex.
 * In `OnFrame` the main thread shows the newest camera frame, hands it over and collects any
 * finished sightings; the worker tracks with the lock released. `Init` opens the camera before it
 * makes `Work` and the thread, and `StopWorker` joins the thread before it lets `Work` go.
 * Sightings come in the tracker's axes and are turned into scene poses relative to the main
 * camera.
 */
#include "engine/ar/TrackingEngine.h"

#include <condition_variable>
#include <glm/gtc/quaternion.hpp>
#include <mutex>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/camera/VideoCamera.h"

namespace hoplark {

/// What the main thread and the tracking thread share. The main thread hands over one frame at a time, the newest,
/// and takes back what was found in it.
struct TrackingEngine::Work {
    // Guards every other field here; both threads take it before they touch one.
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::shared_ptr<const CameraFrame> pending;
    bool busy = false;
    /// Held from a hand-over until its sightings are ready, so that a run on a virtual clock waits for them.
    BusyCount::Token working;
    CameraLens lens;
    std::vector<ImageTargetModel> models;
    int modelsVersion = 0;
    bool done = false;
    std::vector<TargetSighting> sightings;

    void Run() {
        std::unique_ptr<ImageTargetTracker> tracker;
        // The version counts up from 0, so -1 makes the first frame learn the models.
        int learnedVersion = -1;
        std::unique_lock lock(mutex);
        while (true) {
            // The condition covers wake-ups without cause and a notify that came before the wait.
            // A stop wins over a frame still waiting.
            wake.wait(lock, [&] { return stop || pending; });
            if (stop) return;
            // Taking the frame frees the slot. If frames 6 and 7 arrive while 5 is tracked, 7
            // replaces 6 and is tracked next.
            const std::shared_ptr<const CameraFrame> frame = std::move(pending);
            pending.reset();
            busy = true;
            const CameraLens frameLens = lens;
            std::vector<ImageTargetModel> learn;
            // The models are copied only when their version has moved, and the tracker is then
            // rebuilt from the whole list, not extended.
            if (learnedVersion != modelsVersion) {
                learn = models;
                learnedVersion = modelsVersion;
                tracker.reset();
            }
            // Learning and tracking take long and run unlocked, so that the main thread can hand
            // over and collect meanwhile.
            lock.unlock();

            if (!tracker && !learn.empty()) tracker = std::make_unique<ImageTargetTracker>(std::move(learn));
            std::vector<TargetSighting> found;
            try {
                if (tracker) found = tracker->Track(*frame, frameLens);
            } catch (const std::exception& error) {
                // `found` stays empty, so the frame counts as one in which nothing was seen, and
                // the thread goes on to the next.
                Log::Error("Tracking a camera frame failed: {}", error.what());
            }

            lock.lock();
            // Replaces sightings that the main thread has not collected yet: only the latest
            // result counts.
            sightings = std::move(found);
            done = true;
            busy = false;
            // With another frame waiting the token is kept, since `HandOver` takes no second one
            // while it is held.
            if (!pending) working.reset();
        }
    }
};

namespace {

using Mat3 = glm::mat3;

// Shared by all engines. Ids start at 1, which leaves 0 for a set that was never activated.
int lastDataSetId = 0;

/// A matrix whose rows are given, row after row.
Mat3 FromRows(const std::array<float, 9>& rows) {
    Mat3 matrix;
    for (int row = 0; row < 3; ++row) {
        // glm indexes the column first: rows[5], in row 1 and column 2, goes to matrix[2][1].
        for (int column = 0; column < 3; ++column) matrix[column][row] = rows[row * 3 + column];
    }
    return matrix;
}

// The tracker's spaces have y down and are right-handed; ours have y up and are left-handed. The print lies in the
// target's x-y plane there, and in its x-z plane here, its top edge towards +z.
const Mat3 kCameraToOurs{1, 0, 0, 0, -1, 0, 0, 0, 1};
// Takes our (x, y, z) to (x, -z, -y): +z becomes -y, which is up on the print there, and +y
// becomes -z. Like the matrix above it mirrors, so the two together leave a true rotation that a
// quaternion can hold.
const Mat3 kOursToTarget{1, 0, 0, 0, 0, -1, 0, -1, 0};

}  // namespace

void TrackingEngine::Describe(Schema<TrackingEngine>& type) {
    type.Field("LensFieldOfView", &TrackingEngine::LensFieldOfView);
}

Ref<TrackingEngine> TrackingEngine::Instance() {
    return Scenes::Find<TrackingEngine>();
}

void TrackingEngine::RegisterInitErrorCallback(const SceneObject& owner,
                                               std::function<void(TrackingInitError)> handler) {
    initError_.Connect(owner, std::move(handler));
}

void TrackingEngine::RegisterTrackablesUpdated(const SceneObject& owner, std::function<void()> handler) {
    updated_.Connect(owner, std::move(handler));
}

void TrackingEngine::UnregisterTrackablesUpdated(const SceneObject& owner) {
    updated_.Disconnect(owner);
}

void TrackingEngine::OnCreate() {
    // The texture exists before any camera does. `ShowFrame` replaces its picture, not the
    // texture, so whoever holds it sees the new frames.
    texture_ = std::make_shared<Texture>(Bitmap(2, 2, {0, 0, 0, 255}));
    texture_->Name = "Camera";
}

void TrackingEngine::Init() {
    // A second call reports success again and leaves the open camera alone.
    if (IsInitialized()) {
        initError_.Emit(TrackingInitError::Success);
        return;
    }
    std::string failure;
    std::unique_ptr<CameraSource> source = VideoCamera::Open(Platform::Current().camera, failure);
    if (!source) {
        Log::Warning("The camera cannot be opened: {}", failure);
        initError_.Emit(TrackingInitError::NoCameraDevice);
        return;
    }
    camera_ = std::make_unique<CameraDevice>(std::move(source));
    failureReported_ = false;
    work_ = std::make_shared<Work>();
    {
        const std::scoped_lock lock(work_->mutex);
        // Sets activated before this call, or kept through a `Deinit`, reach the new worker here,
        // since its `Work` starts with no models.
        for (const auto& dataSet : active_) {
            work_->models.insert(work_->models.end(), dataSet->targets_.begin(), dataSet->targets_.end());
        }
        ++work_->modelsVersion;
    }
    worker_ = std::thread([work = work_] { work->Run(); });
    initError_.Emit(TrackingInitError::Success);
}

void TrackingEngine::Deinit() {
    StopWorker();
    camera_.reset();
    shown_ = 0;
    // Only targets that had a pose report a change; `SetStatus` drops the rest.
    for (const Ref<ImageTarget>& target : GetTrackableBehaviours()) target->SetStatus(TrackableStatus::NoPose);
}

// Does nothing when no worker runs, so `OnDestroy` may follow `Deinit`. The worker looks at `stop`
// only between frames, so the join can wait for the frame in hand. Sightings not yet collected are
// lost with `Work`.
void TrackingEngine::StopWorker() {
    if (!work_) return;
    {
        const std::scoped_lock lock(work_->mutex);
        work_->stop = true;
    }
    work_->wake.notify_all();
    if (worker_.joinable()) worker_.join();
    work_.reset();
}

void TrackingEngine::OnDestroy() {
    // A `std::thread` destroyed while still joinable ends the program, so the worker has to be
    // joined before this component goes.
    StopWorker();
}

std::shared_ptr<DataSet> TrackingEngine::CreateDataSet() const {
    return std::make_shared<DataSet>();
}

bool TrackingEngine::ActivateDataSet(const std::shared_ptr<DataSet>& dataSet) {
    if (!dataSet || !dataSet->IsLoaded() || dataSet->id_ != 0) return false;
    dataSet->id_ = ++lastDataSetId;
    for (const ImageTargetModel& model : dataSet->Targets()) {
        const Ref<Node> node = Node::Create(model.Name);
        targets_.push_back(node->Attach<ImageTarget>([&](ImageTarget& target) {
            target.TargetName = model.Name;
            target.WidthMetres = model.WidthMetres;
            // The height follows from the picture's proportions: 0.2 m wide with a Width of 400
            // and a Height of 300 gives 0.15 m. A Width of zero gives 0 instead of a division by
            // it.
            target.HeightMetres = model.Width > 0 ? model.WidthMetres * model.Height / model.Width : 0;
            target.DataSetId = dataSet->id_;
        }));
    }
    active_.push_back(dataSet);
    if (work_) {
        {
            const std::scoped_lock lock(work_->mutex);
            work_->models.insert(work_->models.end(), dataSet->targets_.begin(), dataSet->targets_.end());
            // Makes the worker rebuild its tracker, with the models of all active sets, at the
            // next frame it takes.
            ++work_->modelsVersion;
        }
        // A picture shown as the camera's view comes only once: look for the new targets in the frame already shown.
        if (const std::shared_ptr<const CameraFrame> frame = camera_->Latest(); frame && frame->Number == shown_)
            HandOver(frame);
    }
    return true;
}

std::vector<Ref<ImageTarget>> TrackingEngine::GetTrackableBehaviours() const {
    std::vector<Ref<ImageTarget>> live;
    // The list keeps references to objects that may be gone by now; those are passed over.
    for (const Ref<ImageTarget>& target : targets_) {
        if (target) live.push_back(target);
    }
    return live;
}

CameraLens TrackingEngine::Lens() const {
    const float height = static_cast<float>(frameHeight_);
    // Half the height over the tangent of half the angle; degrees times pi / 360 is that half in
    // radians. A height of 480 at 50 degrees gives 240 / 0.466, about 515 pixels. Both axes share
    // it, and the lens's centre is taken as the middle of the picture.
    const float focal = height / 2 / std::tan(LensFieldOfView * kPi / 360);
    return {focal, focal, frameWidth_ / 2.0f, height / 2};
}

void TrackingEngine::OnFrame() {
    if (!camera_) return;
    if (!failureReported_) {
        if (const std::string failure = camera_->Failure(); !failure.empty()) {
            // Each `Init` allows one failure report. The camera stays open, and later frames go on
            // below.
            failureReported_ = true;
            Log::Warning("The camera stopped: {}", failure);
            initError_.Emit(TrackingInitError::CameraFailed);
            return;
        }
    }
    if (const std::shared_ptr<const CameraFrame> frame = camera_->Latest(); frame && frame->Number != shown_) {
        ShowFrame(frame);
        HandOver(frame);
    }
    // Runs without a new frame too, since the worker finishes in its own time.
    TakeResults();
}

void TrackingEngine::OnLateFrame() {
    // Fitted anew every time, so a change of the screen's shape or of `LensFieldOfView` is
    // followed.
    if (camera_) FitMainCamera();
}

void TrackingEngine::ShowFrame(const std::shared_ptr<const CameraFrame>& frame) {
    shown_ = frame->Number;
    // The size has to be set before `HandOver`, whose `Lens()` is worked out from it.
    frameWidth_ = frame->Width;
    frameHeight_ = frame->Height;
    texture_->Replace(frame->Colour);
}

void TrackingEngine::HandOver(const std::shared_ptr<const CameraFrame>& frame) {
    {
        const std::scoped_lock lock(work_->mutex);
        work_->pending = frame;
        work_->lens = Lens();
        // One token spans a run of hand-overs, until the worker finds no further frame waiting.
        if (!work_->working) work_->working = Platform::Current().busy.Hold();
    }
    work_->wake.notify_one();
}

void TrackingEngine::TakeResults() {
    std::vector<TargetSighting> sightings;
    {
        const std::scoped_lock lock(work_->mutex);
        if (!work_->done) return;
        work_->done = false;
        // The sightings are moved out so that the handlers below run without the lock: one that
        // activates a data set takes this same mutex.
        sightings = std::move(work_->sightings);
    }

    const Ref<Camera> eye = Camera::Main();
    for (const Ref<ImageTarget>& target : GetTrackableBehaviours()) {
        const auto sighting = std::find_if(sightings.begin(), sightings.end(),
                                           [&](const TargetSighting& seen) { return seen.Name == target->TargetName; });
        // Without a main camera there is nothing to place a target against, so it counts as
        // unseen.
        if (sighting == sightings.end() || !eye) {
            target->SetStatus(TrackableStatus::NoPose);
            continue;
        }
        // Placed before the status changes, so that a handler finds the object at its new pose.
        PlaceTarget(*target, *sighting, *eye);
        // A name is found once a frame: the first target of that name has it.
        sightings.erase(sighting);
        const TrackableStatus before = target->Status();
        const bool seenBefore = before == TrackableStatus::Detected || before == TrackableStatus::Tracked;
        // Seen, seen, missed and seen again gives Detected, Tracked, NoPose, Detected.
        target->SetStatus(seenBefore ? TrackableStatus::Tracked : TrackableStatus::Detected);
    }
    // Frames in which nothing was found count and are reported as well.
    ++framesTracked_;
    updated_.Emit();
}

void TrackingEngine::PlaceTarget(ImageTarget& target, const TargetSighting& sighting, const Camera& eye) const {
    // Read from the right: our target axes to the tracker's, by its rotation to its camera axes,
    // then to ours. The offset needs only the last step: (0.1, 0.2, 1) becomes (0.1, -0.2, 1), a
    // little below the middle of the view. Both are then carried into the world by the camera's
    // pose of this moment, not that of the time the picture was taken.
    const Mat3 turn = kCameraToOurs * FromRows(sighting.Rotation) * kOursToTarget;
    const Vec3 offset = kCameraToOurs * Vec3(sighting.Translation[0], sighting.Translation[1], sighting.Translation[2]);
    const Node& camera = eye.Owner();
    target.Owner().SetPosition(camera.Position() + camera.Rotation() * offset);
    target.Owner().SetRotation(glm::normalize(camera.Rotation() * glm::quat_cast(turn)));
}

void TrackingEngine::FitMainCamera() const {
    const Ref<Camera> eye = Camera::Main();
    // The frame height is 0 until a first frame has been shown.
    if (!eye || frameHeight_ <= 0) return;
    // The picture fills the screen: where the screen is wider than the picture, its top and bottom are cut.
    const float frameAspect = static_cast<float>(frameWidth_) / frameHeight_;
    // A 4:3 picture on a 16:9 screen shows 1.33 / 1.78 = 0.75 of its height, which narrows 50
    // degrees to about 39. On a narrower screen the limit of 1 keeps the full height, and the
    // sides are cut.
    const float shown = std::min(1.0f, frameAspect / eye->Aspect());
    eye->FieldOfView = std::atan(std::tan(LensFieldOfView * kPi / 360) * shown) * 360 / kPi;
}

}  // namespace hoplark
