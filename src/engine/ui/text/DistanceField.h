#pragma once

#include "engine/ui/text/Typeface.h"

namespace hoplark {

/// How far each pixel of a glyph, and of a margin round it, lies from the glyph's edge.
class DistanceField {
public:
    DistanceField(const GlyphCoverage& glyph, int margin);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// In pixels; positive inside the glyph.
    float At(int x, int y) const;

private:
    void Spread(std::vector<float>& squares) const;

    int width_;
    int height_;
    std::vector<float> toInk_;  ///< both squared
    std::vector<float> toPaper_;
};

}  // namespace hoplark
