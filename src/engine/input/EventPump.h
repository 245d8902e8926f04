#pragma once

namespace hoplark {

class World;

/// Hands the world what has happened to the window since the last call: input, its size, its focus, being put away
/// (which pauses the game) and being closed.
void PumpWindowEvents(World& world);

}  // namespace hoplark
