#pragma once

#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/math/Math.h"

/// What the player hears as a whole. Sounds keep time by the game's frames, in real seconds, so the game behaves the
/// same with a device and without one. A world starts without.
namespace hoplark::Audio {

/// The listener's volume, 0 to 1, over everything that sounds.
float Volume();
void SetVolume(float volume);
/// Holds every sound where it is, except those of controls.
bool IsPaused();
void SetPaused(bool paused);

/// Plays a clip once at a place in the world, with no source to look after.
void PlayAt(const Asset<SoundClip>& clip, Vec3 position, float volume = 1);

/// Plays a control's answer to a touch. It outlasts the control and its scene. No clip, no sound.
void PlayControlSound(const Asset<SoundClip>& clip, float volume = 1, float pitch = 1);
/// Scales the sounds of controls: the game sets it to the player's effects volume.
void SetControlVolume(float volume);

/// Sounds through the default device from now on. Without one it logs a line, and the game plays on silently.
void OpenDevice();

inline constexpr int kLoopbackRate = 48000;
/// For tests: mixes into memory, 1/60 s with every frame.
void OpenLoopback();
/// The loopback's samples since the last call; x is the left channel and y the right.
std::vector<Vec2> TakeMix();

}  // namespace hoplark::Audio
