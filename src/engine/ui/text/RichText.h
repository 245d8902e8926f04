#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace hoplark {

/// One character of a text, with what the tags round it say.
struct StyledCharacter {
    char32_t Code = 0;
    float Scale = 1;  ///< of the label's size
    std::optional<Color> Tint;
    bool Bold = false;
    bool Italic = false;
    Asset<Texture> Icon;  ///< shown in place of a letter
};

/// Reads `<b>`, `<i>`, `<color=coral>`, `<size=40>` or `<size=150%>` with their closing tags, `<icon=star>` and `<br>`.
/// Anything else between angle brackets stays as it was written. `size` is the label's own.
std::vector<StyledCharacter> ParseRichText(std::string_view text, float size);
std::vector<StyledCharacter> ParsePlainText(std::string_view text);
/// The letters alone, without their styles and without icons.
std::string Spelled(std::span<const StyledCharacter> characters);

}  // namespace hoplark
