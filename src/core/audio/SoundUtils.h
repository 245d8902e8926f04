#pragma once

#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/math/Math.h"

/// The small chances that keep a repeated sound from growing tiresome.
namespace hoplark::SoundUtils {

float GetSlightlyRandomizedPitch(float range);
/// Between the range's x and y.
float Draw(Vec2 range);
/// Null when there are no clips.
Asset<SoundClip> PickClip(const std::vector<Asset<SoundClip>>& clips);
/// An index below `count` that is not among the last `remembered` picks, and joins them in `history`. A set too small
/// for that avoids as many of the newest picks as it can. -1 for an empty set.
int PickFresh(int count, std::vector<int>& history, int remembered);

}  // namespace hoplark::SoundUtils

namespace hoplark::AudioSourceExtensions {

bool IsPaused(const SoundSource& source);
bool IsStopped(const SoundSource& source);

}  // namespace hoplark::AudioSourceExtensions
