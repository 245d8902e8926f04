// How the multipliers combine, and the cheer meter that turns the scoring pace into one more and into a cheering crowd.
#include <algorithm>

#include <fmt/format.h>

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/HudWrites.h"
#include "minigame/game/MiniGame.h"
#include "minigame/security/SecuredFields.h"

namespace hoplark {
namespace {

using HudWrites::Play;
using HudWrites::Write;

/// The cheer tiers: the meter's fill in per cent above which each factor holds.
float CheerFactor(float percent) {
    // Tested from the top tier down, so the first match wins. The bounds are strict: exactly 50
    // gives 1.5, and exactly 20 still gives 1.
    if (percent > 90) return 3;
    if (percent > 50) return 2;
    if (percent > 20) return 1.5f;
    return 1;
}

// Casts each component in turn and takes the first that is a spectator. Null for an empty node or
// one without a spectator, which the caller skips.
CheeringSpectator* SpectatorOn(const Ref<Node>& node) {
    if (!node) return nullptr;
    for (const Ref<Component>& component : node->GetAll()) {
        if (auto* spectator = dynamic_cast<CheeringSpectator*>(component.Get())) return spectator;
    }
    return nullptr;
}

}  // namespace

void MiniGame::SetMultiplier() {
    const bool soft = Scoring.SoftMultiplier;
    // Starts from the value that changes nothing: 0 for a sum, 1 for a product. Entries of 2 and 3
    // give 5 when soft and 6 otherwise.
    float combined = soft ? 0 : 1;
    for (size_t i = 0; i < Multiplier.size();) {
        cMultiplier& entry = Multiplier[i];
        if (!entry.intInfinite) {
            // A timed entry without a factor holds the multiplier as it is, for as long as it stays.
            if (entry.Multiplier <= 0) return;
            entry.intTIme -= Time::Delta();
            if (entry.intTIme <= 0) {
                // The next entry slides into place `i`, so the index must not advance here, and
                // `entry` may not be used after the erase.
                Multiplier.erase(Multiplier.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        combined = soft ? combined + entry.Multiplier : combined * entry.Multiplier;
        ++i;
    }
    // A soft sum without entries is 0. It has to become 1 before the cheer is added, or a cheer of
    // 2 would come out as 1 instead of 2.
    if (combined == 0) combined = 1;
    if (CheerMeter.UseCheerMeter) {
        // In `PlayStep` this runs before `ScoreContainer`, so the factor is the one set in the
        // previous frame.
        const float cheer = CheerMeter._totalCheerMultiply;
        // A soft sum takes only what the cheer has above 1: 5 with a cheer of 1.5 gives 5.5, while
        // a product of 6 becomes 9. A cheer of 1 changes neither.
        combined = soft ? combined + (cheer - 1) : combined * cheer;
    }
    SecuredFields::SetFloat("CurrentMultiplier", combined);
}

void MiniGame::ScoreContainer() {
    cCheerMeter& meter = CheerMeter;
    const float score = GlobalScore();
    bool scored = false;
    if (score > meter.lastScore) {
        float gain = score - meter.lastScore;
        // The meter measures the player's pace, not the cheer's own reward.
        if (!meter.UseProcentage && meter._totalCheerMultiply > 0) gain /= meter._totalCheerMultiply;
        meter.containerSize = std::min(meter.containerSize + gain, meter.containerMaxSize);
        scored = true;
    } else if (meter.containerSize > 0 && !IsFrozen()) {
        // Drains faster the fuller the meter was last frame: with a `depleteSpeed` of 0.1, a fill
        // of 50% loses 5 units a second. The floor of 20 lets the meter run empty instead of
        // slowing down without end.
        const float drain = Time::Delta() * meter.depleteSpeed * std::max(meter.SuccessProcentage, 20.f);
        meter.containerSize = std::max(meter.containerSize - drain, 0.f);
    }
    meter.SuccessProcentage = meter.containerMaxSize > 0 ? meter.containerSize / meter.containerMaxSize * 100 : 0;

    if (meter.UseProcentage) {
        Play(meter.BoostAnimation, "CheerBarSlideIn");
        Write(meter.BoostMultiplierText, fmt::format("{}%", RoundToInt(meter.SuccessProcentage)));
    } else {
        const float factor = CheerFactor(meter.SuccessProcentage);
        // Kept before the new factor is stored, so that the slides play only when the factor
        // leaves 1 or returns to it, not on a step from 1.5 to 2.
        const float old = meter._totalCheerMultiply;
        if (factor > 1 && factor != old && meter.CheerMeterUp) meter.CheerMeterUp->SetActive(true);
        if (factor > 1 && old == 1) Play(meter.BoostAnimation, "CheerBarSlideIn");
        if (factor == 1 && old > 1) Play(meter.BoostAnimation, "CheerBarSlideOut");
        meter._totalCheerMultiply = factor;
        Write(meter.BoostMultiplierText, fmt::format("{}X", RoundToInt(factor)));
    }
    if (meter.Boostbar) {
        const Vec2 range = meter.BoostBarRange;
        // Maps 0 to 100% onto the range: from 0.1 to 0.9, a fill of 50% gives 0.5.
        meter.Boostbar->FillAmount = range.x + meter.SuccessProcentage / 100 * (range.y - range.x);
    }
    // Stored after a drop in score too, so the next gain is measured from the lower level.
    meter.lastScore = score;
    if (scored && meter.UseCheerNPS) CheerDistibutor();
}

void MiniGame::CheerDistibutor() {
    const std::vector<Ref<Node>>& crowd = CheerMeter.CheerNPCs;
    const int count = static_cast<int>(crowd.size());
    const float percent = CheerMeter.SuccessProcentage;
    // 30% of a crowd of 10 makes 3 cheer; 4% rounds to none, as does an empty crowd.
    const int cheering = RoundToInt(percent / 100 * static_cast<float>(count));
    if (cheering <= 0) return;
    std::vector<int> chosen(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) chosen[static_cast<size_t>(i)] = i;
    if (cheering < count) {
        // A fair draw without repeats: the first `cheering` places of a partial shuffle.
        for (int i = 0; i < cheering; ++i)
            std::swap(chosen[static_cast<size_t>(i)], chosen[static_cast<size_t>(Dice().Range(i, count))]);
        chosen.resize(static_cast<size_t>(cheering));
    }
    for (const int index : chosen) {
        if (CheeringSpectator* spectator = SpectatorOn(crowd[static_cast<size_t>(index)])) spectator->DoCheer(percent);
    }
}

}  // namespace hoplark
