#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace hoplark {

/// A developer's aid, for `OnGui`: draws a line in the world, as the main camera sees it, over everything else.
void DrawWorldLine(Vec3 from, Vec3 to, Color color = Color::White());

}  // namespace hoplark
