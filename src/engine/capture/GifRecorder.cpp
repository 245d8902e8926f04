/*
 * Buffers small pictures from a camera on the main thread and turns them into GIF files on a
 * second one. OnLateFrame paces the grabs and trims the buffer to its limit; Save copies the
 * buffer, together with the settings of that moment, into a job for the Writer. The two threads
 * share only the Writer's queue and its closing flag, both guarded by one mutex.
 */
#include "engine/capture/GifRecorder.h"

#include <fmt/format.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/gif/GifWriter.h"

namespace hoplark {

/// One thread that writes the saves in turn, so that however many are asked for, one thread is at work. It ends
/// with the recorder, once the saves it has been given are written.
class GifRecorder::Writer {
public:
    using Job = std::function<void()>;

    ~Writer() {
        {
            // The flag changes under the lock so that the thread cannot miss it between testing
            // the condition and falling asleep.
            const std::scoped_lock lock(mutex_);
            closing_ = true;
        }
        wake_.notify_one();
        // Not joinable if no job was ever added, as the thread starts with the first one.
        if (thread_.joinable()) thread_.join();
    }

    /// For the main thread.
    void Add(Job job) {
        {
            const std::scoped_lock lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            // Declared inside the loop so that a finished job, with its frames and its busy token,
            // is destroyed before the next wait.
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
                // Closing alone does not end the loop: it returns only once the queue is empty,
                // which is how saves still waiting get written.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, so Add never has to wait for a file to be written.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool closing_ = false;
    std::thread thread_;
};

// Defined here, where Writer is a complete type, because a constructor must be able to destroy the
// unique_ptr to it.
GifRecorder::GifRecorder() = default;

void GifRecorder::Describe(Schema<GifRecorder>& type) {
    type.Field("Width", &GifRecorder::Width)
        .Field("Height", &GifRecorder::Height)
        .Field("FramesPerSecond", &GifRecorder::FramesPerSecond)
        .Field("Colours", &GifRecorder::Colours)
        .Field("Repeat", &GifRecorder::Repeat)
        .Field("Folder", &GifRecorder::Folder)
        .Field("BufferSize", &GifRecorder::BufferSize)
        .Action("Record", &GifRecorder::Record)
        .Action("Stop", &GifRecorder::Stop)
        .Action("Save", &GifRecorder::Save);
}

void GifRecorder::Record() {
    recording_ = true;
}

void GifRecorder::Stop() {
    recording_ = false;
    // Makes the first late frame after the next Record grab at once.
    untilNextFrame_ = 0;
    frames_.clear();
}

int GifRecorder::Save() {
    // The number is used up even when there is nothing to save. It also ends the file name, which
    // keeps two saves within the same second apart.
    const int id = ++saves_;
    const CalendarTime now = Platform::Current().clock.Local();
    const std::filesystem::path file =
        Platform::Current().data.Join(fmt::format("{}/{:04}-{:02}-{:02}-{:02}{:02}{:02}-{}.gif", Folder, now.year,
                                                  now.month, now.day, now.hour, now.minute, now.second, id));
    GifWriter writer;
    writer.FrameSeconds = 1.f / static_cast<float>(std::max(FramesPerSecond, 1));
    writer.Colours = Colours;
    writer.Repeat = Repeat;
    // Buffering goes on meanwhile, so that a save that follows soon after still gets a whole stretch of time.
    std::vector<Bitmap> frames(frames_.begin(), frames_.end());
    if (frames.empty()) {
        Log::Warning("There is nothing recorded to save as {}", file.string());
        return id;
    }

    // A virtual clock waits for the file rather than racing past it.
    BusyCount::Token busy = Platform::Current().busy.Hold();
    if (!writer_) writer_ = std::make_unique<Writer>();
    // Everything is captured by value because the job may run after the fields have changed or the
    // buffer was cleared. The busy token lives as long as the job does.
    writer_->Add([writer, file, frames = std::move(frames), report = OnFileSaved, id, busy = std::move(busy)] {
        try {
            std::filesystem::create_directories(file.parent_path());
            writer.Write(file, frames);
        } catch (const std::exception& error) {
            Log::Warning("The recording was not saved: {}", error.what());
            return;
        }
        if (report) report(id, file.string());
    });
    return id;
}

void GifRecorder::OnLateFrame() {
    if (!recording_) return;
    untilNextFrame_ -= Time::Delta();
    if (untilNextFrame_ > 0) return;
    // Adding the interval keeps the overshoot, so the average rate holds: at 10 frames a second
    // and steps of 0.04, the timer goes from -0.04 to 0.06, then 0.02, then -0.02, which grabs
    // again.
    untilNextFrame_ += 1.f / static_cast<float>(std::max(FramesPerSecond, 1));
    // After a long step the missed frames are skipped: a step of 0.3 from zero leaves -0.2, which
    // becomes 0, and one picture is taken instead of a burst.
    if (untilNextFrame_ < 0) untilNextFrame_ = 0;
    Grab();
    while (BufferedFrames() > MaxFrames()) frames_.pop_front();
}

void GifRecorder::OnDestroy() {
    // Blocks until the saves already queued are written, since the Writer joins its thread.
    writer_.reset();
}

GifRecorder::~GifRecorder() = default;

int GifRecorder::MaxFrames() const {
    // The small subtraction stops a product that rounds to just above a whole number from adding a
    // frame: 3 seconds at 10 give 30, while 0.25 seconds give 3. At least one frame is kept.
    return std::max(1, static_cast<int>(std::ceil(BufferSize * static_cast<float>(FramesPerSecond) - 1e-3f)));
}

void GifRecorder::Grab() {
    const Ref<Camera> camera = Owner().Get<Camera>();
    if (!camera || Width < 1 || Height < 1) return;
    // The target is reused between grabs and made again only when Width or Height has changed.
    if (!target_ || target_->Width() != Width || target_->Height() != Height) {
        target_ = Texture::MakeTarget(Width, Height);
    }
    // The camera draws into the small picture for a moment, which scales it down at no cost.
    const Asset<Texture> own = std::exchange(camera->Target, target_);
    if (!camera->IsLive()) Graphics::DrawCamera(*camera);
    Bitmap frame = Graphics::Read(target_);
    camera->Target = own;
    frames_.push_back(std::move(frame));
}

}  // namespace hoplark
