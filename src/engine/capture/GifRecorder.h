#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Keeps the last few seconds of what the camera on its node sees, small, and writes them as an animated GIF when
/// asked, so that a moment of play can be kept after it has happened. Files go to a folder of the data folder.
class GifRecorder : public Component {
public:
    int Width = 320;  ///< pixels of a frame
    int Height = 180;
    int FramesPerSecond = 10;  ///< of scaled time
    int Colours = 256;         ///< of each frame's palette, 2 to 256
    int Repeat = 0;            ///< times the film plays again: 0 for ever, -1 once only
    std::string Folder = "gifs";
    float BufferSize = 3;  ///< seconds kept; older frames drop out

    /// A save's number and the written file's full path. Called on the recorder's writing thread, once the file is
    /// complete; a save that fails is logged and reports nothing.
    std::function<void(int id, const std::string& path)> OnFileSaved;

    static void Describe(Schema<GifRecorder>& type);

    /// Starts or resumes buffering frames.
    void Record();
    /// Stops buffering and lets the buffered frames go; saves already asked for are still written.
    void Stop();
    /// Hands a copy of the buffered frames to the recorder's writing thread, which writes the saves one after another
    /// in the order asked. Gives the save's number, counting from 1.
    int Save();

    bool IsRecording() const { return recording_; }
    int BufferedFrames() const { return static_cast<int>(frames_.size()); }

    void OnLateFrame() override;
    void OnDestroy() override;
    GifRecorder();
    ~GifRecorder() override;

private:
    class Writer;

    int MaxFrames() const;
    void Grab();

    bool recording_ = false;
    float untilNextFrame_ = 0;
    std::deque<Bitmap> frames_;
    Asset<Texture> target_;
    int saves_ = 0;
    std::unique_ptr<Writer> writer_;  ///< made at the first save
};

}  // namespace hoplark
