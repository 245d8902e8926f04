/*
 * Makes random draws for pitch, volume and clips, and tells a paused sound source from a stopped
 * one. PickFresh keeps its memory in a vector that the caller owns.
 */
#include "core/audio/SoundUtils.h"

#include <numeric>

#include "core/extensions/NumberExtensions.h"
#include "engine/math/Random.h"

namespace hoplark::SoundUtils {

float GetSlightlyRandomizedPitch(float range) {
    // A range of 0.1 gives a pitch between 0.9 and 1.1.
    return 1 + Dice().Range(-range, range);
}

float Draw(Vec2 range) {
    return Dice().Range(range.x, range.y);
}

Asset<SoundClip> PickClip(const std::vector<Asset<SoundClip>>& clips) {
    if (clips.empty()) return nullptr;
    return clips.size() == 1 ? clips.front() : clips[Dice().Range(0, static_cast<int>(clips.size()))];
}

int PickFresh(int count, std::vector<int>& history, int remembered) {
    if (count <= 0) return -1;
    std::vector<int> fresh(count);
    std::iota(fresh.begin(), fresh.end(), 0);
    // Strikes out the newest picks first and stops at one candidate. With a count of 3 and a
    // history of 0, 2, 1, it removes 1 and 2 and has to pick 0 again.
    for (auto recent = history.rbegin(); recent != history.rend() && fresh.size() > 1; ++recent) {
        std::erase(fresh, *recent);
    }
    const int pick = fresh[Dice().Range(0, static_cast<int>(fresh.size()))];
    history.push_back(pick);
    if (std::ssize(history) > remembered) history.erase(history.begin());
    return pick;
}

}  // namespace hoplark::SoundUtils

namespace hoplark::AudioSourceExtensions {

bool IsPaused(const SoundSource& source) {
    return !source.IsPlaying() && !IsStopped(source);
}

bool IsStopped(const SoundSource& source) {
    // A source paused before its time has moved from zero counts as stopped, and so not as paused.
    return !source.IsPlaying() && FloatExtensions::ApproximatelyZero(source.Time());
}

}  // namespace hoplark::AudioSourceExtensions
