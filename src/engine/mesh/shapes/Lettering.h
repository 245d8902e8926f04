#pragma once

#include "engine/content/Content.h"
#include "engine/mesh/shapes/Outline.h"

namespace hoplark {

/// A font read as outlines, for the solid letters of signs.
class Lettering {
public:
    /// `source` is the name of a file under fonts/.
    static Asset<Lettering> Load(const Value& source);

    /// One line of text, centred on the origin, with capitals 1 high. Its edges stray from the font's curves by up to
    /// `tolerance`, and `spacing` is added between letters.
    std::vector<Outline> Write(const Value& text, float tolerance, float spacing) const;

private:
    struct Face;
    std::shared_ptr<Face> face_;
};

}  // namespace hoplark
