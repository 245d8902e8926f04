#pragma once

#include "engine/render/Texture.h"

namespace hoplark {

/// A white disc that fades towards its edge: the picture of shadows, and of particles that name none.
const Asset<Texture>& SoftDot();

}  // namespace hoplark
