#pragma once

#include <filesystem>
#include <string>

#include "engine/content/Content.h"

namespace hoplark {

/// A sound or a song, named as in "ui/Click". Loading reads only its length; it is decoded when a device plays it.
struct SoundClip {
    std::string Name;  ///< without the folder
    float Length = 0;  ///< seconds at pitch 1
    std::filesystem::path File;

    static Asset<SoundClip> Load(const Value& source);
};

}  // namespace hoplark
