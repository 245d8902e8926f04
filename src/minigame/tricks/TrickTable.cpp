/*
 * Matches a finished swipe to a trick and to a band of precision. ReadSwipe gathers both into one
 * cCurrentTricks entry, using BandFor for the band's name and colour.
 */
#include "minigame/tricks/TrickTable.h"

#include "engine/scene/types/Schema.h"
#include "minigame/input/SwipeScreen.h"

namespace hoplark {

void cTrick::Describe(Schema<cTrick>& type) {
    type.Field("TrickDisplayName", &cTrick::TrickDisplayName)
        .Field("Direction", &cTrick::Direction)
        .Field("AnimationSlot", &cTrick::AnimationSlot)
        .Field("ScoreRange", &cTrick::ScoreRange)
        .Field("TrickSoundID", &cTrick::TrickSoundID);
}

void cCondition::Describe(Schema<cCondition>& type) {
    type.Field("StatusDisplayName", &cCondition::StatusDisplayName)
        .Field("range", &cCondition::range)
        .Field("statusColor", &cCondition::statusColor);
}

// Needs the bands in ascending order of range. With bounds 50, 80 and 100, a precision of 50 falls
// in the second band, and 100 gets the last through the fallback. The pointer is into the caller's
// vector.
const cCondition* BandFor(const std::vector<cCondition>& bands, float precision) {
    for (const cCondition& band : bands) {
        if (band.range > precision) return &band;
    }
    return bands.empty() ? nullptr : &bands.back();
}

cCurrentTricks ReadSwipe(const SwipeInfo& swipe, const std::vector<cTrick>& tricks,
                         const std::vector<cCondition>& bands) {
    const int directions = static_cast<int>(tricks.size());
    cCurrentTricks entry;
    entry.Angle = static_cast<float>(swipe.lastSnapAngle(directions));
    entry.SwipeInfo.PerfectionRate = swipe.proAngleDifference(directions);
    if (const cCondition* band = BandFor(bands, entry.SwipeInfo.PerfectionRate)) {
        entry.SwipeInfo.StatusDisplayName = band->StatusDisplayName;
        entry.SwipeInfo.StatusColor = band->statusColor;
    }
    for (size_t i = 0; i < tricks.size(); ++i) {
        if (static_cast<float>(static_cast<int>(tricks[i].Direction)) == entry.Angle) {
            entry.TrickInfo = tricks[i];
            entry.Index = static_cast<int>(i);
        }
    }
    // Copied unscaled. If no trick has the snapped angle, TrickInfo keeps cTrick's defaults, so
    // this is 500 to 3000 and Index stays 0.
    entry.ScoreRange = entry.TrickInfo.ScoreRange;
    return entry;
}

}  // namespace hoplark
