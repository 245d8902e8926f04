#pragma once

#include "core/singletons/SceneSingleton.h"
#include "progression/rules/QuestConfig.h"

namespace hoplark {

/// The player's quests: which the backend offers, which are under way and how far, which are complete, and the
/// redemption of their rewards. The instance in the scene is a `QuestClientPrivate`.
class QuestClient : public SceneSingleton<QuestClient> {
public:
    int UpdateCounter() const { return updateCounter_; }

protected:
    int updateCounter_ = 0;
};

/// The quest client's start-up, polling and counting. What the rest of the game reports as progress comes here.
class QuestClientPrivate : public QuestClient {
public:
    static Ref<QuestClientPrivate> Instance();

    /// Counts into the active quests and into the profile's lifetime counters, then checks the achievements.
    void ApplyProgress(const QuestProgress& progress);
    void ApplyProgressSimple(const CounterGroup& group, int amount);

    /// Read once at start-up; its groups are the keys of every `QuestProgress`.
    const hoplark::QuestConfig& QuestConfig() const { return questConfig_; }

private:
    hoplark::QuestConfig questConfig_;
};

}  // namespace hoplark
