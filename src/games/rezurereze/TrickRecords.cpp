/*
 * Registers the trick game's multiplier milestones and on-screen references with the engine's
 * `Schema`, pairing a text key with a pointer to each chosen member. Both functions are static and
 * write only to the `type` they are given, so they need no instance and share no state.
 */
#include "games/rezurereze/TrickRecords.h"

#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void cMileStoneMultiplier::Describe(Schema<cMileStoneMultiplier>& type) {
    // The quoted key does not follow a rename of the member, so the two have to be kept in step by
    // hand.
    type.Field("Multiplier", &cMileStoneMultiplier::Multiplier)
        .Field("Chained", &cMileStoneMultiplier::Chained)
        .Field("ScoreTarget", &cMileStoneMultiplier::ScoreTarget);
}

void cInterface::Describe(Schema<cInterface>& type) {
    // `currentTrickScoreStateMachine`, `currentTrickNameText`, `CurrentTrickSlideInFront`,
    // `StatusStateMachine`, `StatusTextText` and `StatusProcentageText` are not registered. They
    // start out empty, so other code has to fill them before use.
    type.Field("Multiplier", &cInterface::Multiplier)
        .Field("MultiplierText", &cInterface::MultiplierText)
        .Field("currentTrickScore", &cInterface::currentTrickScore)
        .Field("UseTrickTimingColor", &cInterface::UseTrickTimingColor)
        .Field("TrickTimingAlpha", &cInterface::TrickTimingAlpha)
        .Field("TrickTimingObject", &cInterface::TrickTimingObject)
        .Field("TrickTimingImage", &cInterface::TrickTimingImage)
        .Field("TrickListObject", &cInterface::TrickListObject)
        .Field("CurrentTrickName", &cInterface::CurrentTrickName)
        .Field("CurrentTrickSlideIn", &cInterface::CurrentTrickSlideIn)
        .Field("prevTrickDup", &cInterface::prevTrickDup)
        .Field("SwipeStatus", &cInterface::SwipeStatus)
        .Field("StatusObject", &cInterface::StatusObject)
        .Field("StatusText", &cInterface::StatusText)
        .Field("StatusProcentage", &cInterface::StatusProcentage)
        .Field("StatusImageGlow", &cInterface::StatusImageGlow)
        .Field("StatusImageStar", &cInterface::StatusImageStar)
        .Field("StatusTime", &cInterface::StatusTime)
        .Field("FailMessage", &cInterface::FailMessage)
        .Field("ArrowMessage", &cInterface::ArrowMessage)
        .Field("DifferentiationMessage", &cInterface::DifferentiationMessage)
        .Field("MultiTrickObject", &cInterface::MultiTrickObject)
        .Field("MultiTrickTime", &cInterface::MultiTrickTime);
}

}  // namespace hoplark
