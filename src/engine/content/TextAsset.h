#pragma once

#include <string>

#include "engine/content/Content.h"

namespace hoplark {

/// A plain text file under `text/`, named without its ending, as a scene's field: a word list, a set of messages.
struct TextAsset {
    std::string text;

    /// "text/<name>.txt"; an unknown name stops the load.
    static Asset<TextAsset> Load(const Value& source);
};

}  // namespace hoplark
