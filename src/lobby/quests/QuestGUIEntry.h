#pragma once

#include <string>

#include "lobby/quests/QuestGUIRow.h"

namespace hoplark {

class QuestClient;
struct QuestInfo;

/// A quest's row in the quest window: what it pays and, by its state, a start button, its progress with the time and
/// the limited rewards left, a redeem button or an expire button.
class QuestGUIEntry : public QuestGUIRow {
public:
    Ref<Button> start, expireButton;
    Ref<Label> remainingTime;
    Ref<Node> timeUp;  ///< optional: says why an expired quest is to be dropped

    static void Describe(Schema<QuestGUIEntry>& type);

    const std::string& Quest() const { return quest; }
    void SetQuest(const std::string& id);

    void QuestStart();
    void QuestExpire();
    void QuestRedeem();
    void RewardsShow();

    bool IsAchievementRow() const override { return false; }
    /// Offered first, then under way, then event quests, then the newer id.
    static bool ComesBefore(const QuestClient& quests, const std::string& a, const std::string& b);

    void OnCreate() override;

protected:
    void TakeServices() override;
    bool StopsSortAt(const QuestGUIRow& before) const override;
    bool WantsRedraw() const override;
    void Redraw() override;

private:
    void ShowState(const QuestInfo& info);

    Ref<QuestClient> questClient;
    std::string quest;
    int lastUpdate = -1;
    bool wasActivated = false;
    bool startedHere = false;  ///< by a tap on its Start, so the list follows the row to its new place
};

}  // namespace hoplark
