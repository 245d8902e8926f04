#pragma once

#include "engine/mesh/shapes/Surface.h"

namespace hoplark {

/// A closed line. Its last point joins its first.
using Contour = std::vector<Vec2>;

/// A flat figure, such as a star or a letter, that can be given thickness. Its contours may run either way round.
struct Outline {
    Contour Edge;
    std::vector<Contour> Holes;
};

struct Extrusion {
    float Depth = 0;  ///< along z, half to either side; 0 leaves only the front
    float Bevel = 0;  ///< how far the sides bulge beyond the faces
    bool HasBack = true;
};

/// Positive when the contour runs anticlockwise.
float SignedArea(const Contour& contour);
bool Encloses(const Contour& contour, Vec2 point);
/// Replaces each corner by a curve of `steps` pieces that starts up to `reach` before it.
Contour RoundCorners(const Contour& contour, float reach, int steps);

/// The front faces -z, where x runs to the right for whoever looks at it.
Surface Extrude(std::vector<Outline> outlines, const Extrusion& extrusion);

}  // namespace hoplark
