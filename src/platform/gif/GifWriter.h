#pragma once

#include <filesystem>
#include <vector>

#include "platform/Bitmap.h"

namespace hoplark {

/// Writes frames of the same size as an animated GIF, each with a palette of its own. For any thread.
class GifWriter {
public:
    static constexpr int kRepeatForever = 0;
    static constexpr int kPlayOnce = -1;

    float FrameSeconds = 0.1f;    ///< how long each frame shows; GIFs count in hundredths
    int Colours = 256;            ///< of each frame's palette, from 2 to 256; rounded up to a power of two
    int Repeat = kRepeatForever;  ///< how many times the film plays again, or one of the two above

    /// Writes the whole file or, on failure, none, and throws std::runtime_error. The frames' transparency is dropped.
    void Write(const std::filesystem::path& file, const std::vector<Bitmap>& frames) const;
};

}  // namespace hoplark
