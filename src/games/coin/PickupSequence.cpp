/*
 * Tests the pickup history, newest coin first, against the sequences and reports which ones it
 * completes. A match takes its coins out of the history, so one coin never pays for two sequences
 * and earlier sequences have first claim. Build-ups also keep a counter between calls, which
 * MatchPickups advances, ClampBuildUp bounds and Reward turns into a payment.
 */
#include "games/coin/PickupSequence.h"

#include <algorithm>

#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

using Count = std::ptrdiff_t;

bool MatchesStrictly(const std::vector<Coin>& history, const std::vector<Coin>& kinds) {
    // The size test must come first, because std::equal reads as many history entries as there are
    // kinds. An empty list would match anything, so MatchPickups rules it out beforehand.
    return history.size() >= kinds.size() && std::equal(kinds.begin(), kinds.end(), history.begin());
}

/// Takes out the first entry of each kind; false, and the history as it was, when one is missing.
bool TakeEach(std::vector<Coin>& history, const std::vector<Coin>& kinds) {
    if (history.size() < kinds.size()) return false;
    // Works on a copy, so a kind missing halfway leaves the history whole. Repeated kinds each
    // need their own coin: A, A fails on a history of A, B.
    std::vector<Coin> reduced = history;
    for (const Coin kind : kinds) {
        const auto found = std::ranges::find(reduced, kind);
        if (found == reduced.end()) return false;
        reduced.erase(found);
    }
    history = std::move(reduced);
    return true;
}

}  // namespace

void cBuildUpItem::Describe(Schema<cBuildUpItem>& type) {
    type.Field("Multiplier", &cBuildUpItem::Multiplier)
        .Field("MultiplierTime", &cBuildUpItem::MultiplierTime)
        .Field("Bonus", &cBuildUpItem::Bonus)
        .Field("EventTrigger", &cBuildUpItem::EventTrigger)
        .Field("AudioID", &cBuildUpItem::AudioID);
}

void cPickupSequence::Describe(Schema<cPickupSequence>& type) {
    type.Field("Name", &cPickupSequence::Name)
        .Field("Type", &cPickupSequence::Type)
        .Field("PickupsList", &cPickupSequence::PickupsList)
        .Field("Multiplier", &cPickupSequence::Multiplier)
        .Field("MultiplierTime", &cPickupSequence::MultiplierTime)
        .Field("Bonus", &cPickupSequence::Bonus)
        .Field("EventTrigger", &cPickupSequence::EventTrigger)
        .Field("AudioID", &cPickupSequence::AudioID)
        .Field("BuildUpItems", &cPickupSequence::BuildUpItems)
        .Field("_counter", &cPickupSequence::_counter);
}

cBuildUpItem cPickupSequence::Reward(int buildUpStep) const {
    // With two items, step 1 pays the first, step 2 the second, and 0 or 3 falls through to the
    // sequence's own reward.
    if (buildUpStep >= 1 && buildUpStep <= static_cast<int>(BuildUpItems.size())) return BuildUpItems[buildUpStep - 1];
    return {Multiplier, MultiplierTime, Bonus, EventTrigger, AudioID};
}

bool cPickupSequence::ClampBuildUp() {
    if (Type != eType::BuildUp) return true;
    const int steps = static_cast<int>(BuildUpItems.size());
    const int last = std::min(steps, static_cast<int>(PickupsList.size()) - 1);
    // Judged before the clamp, which would hide a bad counter. Steps run from 0 to the number of
    // items, so three items need at least four kinds.
    const bool sound = static_cast<int>(PickupsList.size()) > steps && _counter >= 0 && _counter <= steps;
    // With no kinds, last is -1; raising it to 0 keeps the upper bound from falling below the
    // lower, which std::clamp requires.
    _counter = std::clamp(_counter, 0, std::max(last, 0));
    return sound;
}

std::vector<SequenceMatch> MatchPickups(std::vector<Coin>& history, std::vector<cPickupSequence>& sequences) {
    std::vector<SequenceMatch> matches;
    for (int index = 0; index < static_cast<int>(sequences.size()); ++index) {
        cPickupSequence& sequence = sequences[index];
        const std::vector<Coin>& kinds = sequence.PickupsList;
        switch (sequence.Type) {
            case eType::StrictSequence:
                if (kinds.empty() || !MatchesStrictly(history, kinds)) break;
                history.erase(history.begin(), history.begin() + static_cast<Count>(kinds.size()));
                matches.push_back({index});
                break;
            case eType::EntireHistory:
                if (kinds.empty() || !TakeEach(history, kinds)) break;
                matches.push_back({index});
                break;
            case eType::BuildUp: {
                const int step = sequence._counter;
                if (step < 0 || step >= static_cast<int>(kinds.size())) break;
                // The wanted kind may lie anywhere in the history, and its newest entry is used. A
                // build-up advances by one step per call at most.
                const auto found = std::ranges::find(history, kinds[step]);
                if (found == history.end()) break;
                history.erase(found);
                ++sequence._counter;
                // With two items the counter runs 0, 1, 2 and finishes on reaching 3, then starts
                // over. The match carries the step before the increment, so the finishing one is 2
                // and pays the last item.
                const bool finished = sequence._counter > static_cast<int>(sequence.BuildUpItems.size());
                if (finished) sequence._counter = 0;
                matches.push_back({index, step, finished});
                break;
            }
        }
    }
    return matches;
}

}  // namespace hoplark
