#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace hoplark {

/// How a text is inked. Lengths are in font sizes, so they hold at any size.
struct TextInk {
    float Weight = 0.012f;  ///< added to every stroke's edge
    float Outline = 0;      ///< 0.15 at most
    Color OutlineTint{0.114f, 0.145f, 0.329f};
    Vec2 Shadow{0};  ///< where a copy of the letters, with their outline, lies beneath them
    Color ShadowTint{0.114f, 0.145f, 0.329f};
    int VisibleCharacters = -1;  ///< for a typewriter: tags do not count, and the lines stay as they are. -1 for all.

    bool operator==(const TextInk&) const = default;
};

/// The letters in one batch, then a batch for each inline icon.
UiMesh MeshText(std::span<const StyledCharacter> text, const TextLayout& layout, const TextInk& ink, Color tint);

}  // namespace hoplark
