/*
 * Keeps a GIF recorder in step with one animation state. A routine plays the state, measures its
 * length, sizes the recorder's buffer to it and then lets the record button appear; a press
 * replays the state, saves the buffer and schedules the return to recording. File reports go the
 * other way, from the recorder's thread through a mutex-guarded queue that the frame step empties,
 * so that the sound and the label are handled on the main thread.
 */
#include "social/recorder/RecorderHandler.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/capture/GifRecorder.h"
#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/routines/Routine.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

struct SharedRecorderHandler {
    Ref<RecorderHandler> instance;
};

}  // namespace

void RecorderHandler::Describe(Schema<RecorderHandler>& type) {
    type.Base<DebugBehaviour>()
        .Field("recorder", &RecorderHandler::recorder)
        .Field("stateAnimation", &RecorderHandler::stateAnimation)
        .Field("stateName", &RecorderHandler::stateName)
        .Action("returnButton", &RecorderHandler::returnButton)
        .Action("clearSavedText", &RecorderHandler::clearSavedText);
}

Ref<RecorderHandler> RecorderHandler::GetInstance() {
    SharedRecorderHandler& shared = World::Current().Service<SharedRecorderHandler>();
    // A search that finds nothing leaves the slot empty, so the next call searches again.
    if (!shared.instance) shared.instance = Scenes::Find<RecorderHandler>();
    return shared.instance;
}

void RecorderHandler::OnEnable() {
    // The first run begins with the start; a later one when the component is switched on again.
    if (started_) Start(Run());
}

void RecorderHandler::OnStart() {
    started_ = true;
    Start(Run());
}

Routine RecorderHandler::Run() {
    if (recorder) {
        // The callback holds the shared queue and not `this`, so a report from the other thread
        // never touches the component.
        recorder->OnFileSaved = [reports = reports_](int id, const std::string& path) {
            const std::scoped_lock lock(reports->mutex);
            reports->waiting.emplace_back(id, path);
        };
        recorder->Record();
    }
    if (!stateAnimation) co_return;
    stateAnimation->Play(stateName, 0, 0.f);
    co_await EndOfFrame();
    while (!stateAnimation->CurrentState(0).IsName(stateName)) co_await NextFrame();

    // The length is read only once the animator is in the named state; before that it could be
    // another state's.
    animationTime = stateAnimation->CurrentState(0).Length;
    if (recorder) recorder->BufferSize = animationTime;
    // One full pass goes by before saving is offered: a state of 2.5 seconds gives a 2.5 second
    // buffer and a button 2.5 seconds later.
    co_await Seconds(animationTime);
    showRecordButton = true;
}

void RecorderHandler::Record() {
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed("ButtonConfirm");
    if (stateAnimation) stateAnimation->Play(stateName, 0, 0.f);
    if (recorder) recorder->Save();
    // One frame is added to the length: 2 seconds at 0.02 a frame come back after 2.02. The handle
    // is kept so that switching off can cancel the call.
    returning_ = CallAfter(animationTime + Time::Delta(), [this] { returnButton(); });
    showRecordButton = false;
}

void RecorderHandler::returnButton() {
    showRecordButton = true;
    if (recorder) recorder->Record();
}

void RecorderHandler::clearSavedText() {
    triggerdClearText = false;
}

void RecorderHandler::OnFileSaved(int id, const std::string& filepath) {
    DebugLog(fmt::format("Saved to file {} : {}", id, filepath));
    triggerdClearText = true;
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed("Sparkle");
    CallAfter(kSavedLabelSeconds, [this] { clearSavedText(); });
}

void RecorderHandler::OnFrame() {
    std::vector<std::pair<int, std::string>> reports;
    {
        const std::scoped_lock lock(reports_->mutex);
        // Swapping keeps the lock short: logging and sounds happen after it, without holding up
        // the recorder's thread.
        reports.swap(reports_->waiting);
    }
    for (const auto& [id, path] : reports) OnFileSaved(id, path);
}

void RecorderHandler::OnGui() {
    if (showRecordButton) {
        GuiStyle style = GuiSkin::Button();
        style.FontSize = 18;  // pixels: as large as the small button takes
        if (Gui::Button(kRecordButton, ">", style)) Record();
    }
    if (triggerdClearText) {
        GuiStyle style = GuiSkin::Label();
        style.TextColor = Color{0, 1, 0, 1};
        // Bottom right corner: on a 1920 by 1080 screen the label starts at 1720, 1060.
        Gui::Label({Screen::Size().x - kSavedLabelSize.x, Screen::Size().y - kSavedLabelSize.y, kSavedLabelSize.x,
                    kSavedLabelSize.y},
                   "Saved to file", style);
    }
}

void RecorderHandler::OnDisable() {
    // Routines and timed calls go on in a disabled component: these would start the recorder again.
    StopRoutines();
    returning_.Stop();
    showRecordButton = false;
    if (recorder) recorder->Stop();
}

void RecorderHandler::OnDestroy() {
    // A recorder that lives on would otherwise go on filling a queue that is no longer emptied.
    if (recorder) recorder->OnFileSaved = nullptr;
}

}  // namespace hoplark
