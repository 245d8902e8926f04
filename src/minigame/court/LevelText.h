#pragma once

#include <string>

#include "engine/content/Content.h"

namespace hoplark {

/// The text of a level, such as a court's pattern of items: a file under content/levels, or the text written in place.
struct LevelText {
    std::string Text;

    /// `court/Coins` reads levels/court/Coins.xml (or .txt); a text that holds a "<" or a line break is the level
    /// itself.
    static Asset<LevelText> Load(const Value& source);
};

}  // namespace hoplark
