#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class Animator;
class GifRecorder;

/// Turns one animation of a figure into an animated GIF: plays the state while the recorder keeps a rolling buffer as
/// long as it, then offers a small record button that replays the state and saves the buffer, and says when the file
/// is written. Switched off, it stops the recorder; switched on again, it starts afresh.
class RecorderHandler : public DebugBehaviour {
public:
    static constexpr Rect kRecordButton{20, 20, 20, 20};  ///< pixels from the top left
    static constexpr Vec2 kSavedLabelSize{200, 20};
    static constexpr float kSavedLabelSeconds = 2;

    Ref<GifRecorder> recorder;
    Ref<Animator> stateAnimation;
    std::string stateName = "Idle";
    float animationTime = 0;  ///< seconds: the state's length, measured when it first plays
    bool showRecordButton = false;
    bool triggerdClearText = false;  ///< "Saved to file" is shown

    static void Describe(Schema<RecorderHandler>& type);

    /// The one in the loaded scenes, if any.
    static Ref<RecorderHandler> GetInstance();

    void returnButton();
    void clearSavedText();
    void OnFileSaved(int id, const std::string& filepath);

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The recorder reports on its own thread; the reports wait here for the main thread.
    struct Reports {
        std::mutex mutex;
        std::vector<std::pair<int, std::string>> waiting;
    };

    Routine Run();
    void Record();

    std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
    bool started_ = false;
    Running returning_;  ///< the record button's return, after a press
};

}  // namespace hoplark
