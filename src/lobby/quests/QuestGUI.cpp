/*
 * Keeps the two lists of the quest window in step with the quest and achievement clients. A frame
 * compares the clients' update counters with the last ones drawn, and a difference leads to
 * Redraw, which adds rows, removes rows and refreshes those that stay. Rows are tracked by quest
 * id and by achievement serial, and each is handed both lists so that it can move itself between
 * them later. Opening, closing and filtering change only what is on screen; the rows are
 * maintained whether or not the window is open.
 */
#include "lobby/quests/QuestGUI.h"

#include <vector>

#include "core/audio/SoundPoolManager.h"
#include "economy/products/ProductDatabase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/quests/QuestGUIAchievement.h"
#include "lobby/quests/QuestGUIEntry.h"
#include "lobby/ui/UIManager.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/badges/Notifications.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

constexpr std::string_view kOpen = "QuestWindowOpen";
constexpr std::string_view kClose = "QuestWindowClose";
constexpr std::string_view kOpenSound = "ButtonPlus";

/// The rewards a player is shown for an offered quest.
RewardBundle Shown(const QuestClient& quests, const std::string& id, const QuestInfo& info) {
    // A quest that is not active has no status and so counts as not reserved.
    const auto status = quests.ActiveQuests().find(id);
    return info.GetCombinedRewards(status != quests.ActiveQuests().end() && status->second.reserved, false);
}

}  // namespace

void QuestGUI::Describe(Schema<QuestGUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("mainTitle", &QuestGUI::mainTitle)
        .Field("noRealLifeMessage", &QuestGUI::noRealLifeMessage)
        .Field("noQuestsMessage", &QuestGUI::noQuestsMessage)
        .Field("questEntryTemplate", &QuestGUI::questEntryTemplate)
        .Field("questAchievementTemplate", &QuestGUI::questAchievementTemplate)
        .Field("gridRealPrize", &QuestGUI::gridRealPrize)
        .Field("gridQuests", &QuestGUI::gridQuests)
        .Field("scrollRect", &QuestGUI::scrollRect)
        .Field("questsTab", &QuestGUI::questsTab)
        .Field("realPrizeTab", &QuestGUI::realPrizeTab)
        .Field("ExternalNotificationObject", &QuestGUI::ExternalNotificationObject)
        .Action("OpenWindow", &QuestGUI::OpenWindow)
        .Action("CloseWindow", &QuestGUI::CloseWindow)
        .Action("ApplyFilter", &QuestGUI::ApplyFilter);
}

void QuestGUI::OnCreate() {
    TakeServices();
    if (!questEntryTemplate) DebugLogError("QuestGUI > questEntryTemplate is not linked!");
    // The templates are scene nodes themselves and would show as blank rows; MakeRow turns each
    // copy on instead.
    if (questEntryTemplate) questEntryTemplate->SetActive(false);
    if (questAchievementTemplate) questAchievementTemplate->SetActive(false);
    Redraw();
}

// Looks up only what is still empty, so it can run on each frame, and a service that turns up
// after the window is picked up then.
void QuestGUI::TakeServices() {
    if (!questClient) questClient = QuestClient::Instance();
    if (!achievementClient) achievementClient = AchievementClient::Instance();
    if (!uiManager) uiManager = Scenes::Find<UIManager>(Include::Inactive);
    if (!animator) animator = Owner().FindAbove<Animator>();
}

void QuestGUI::OnEnable() {
    // Each enabling of the window asks for the quests once more, on the first frame that finds the
    // client ready.
    listAsked = false;
    if (ExternalNotificationObject) ExternalNotificationObject->SetActive(false);
}

void QuestGUI::OnDisable() {
    if (questClient) questClient->FetchQuestStatusSoft();
}

void QuestGUI::OnFrame() {
    TakeServices();
    // The lobby asks for the quests on offer as it opens, once the client has its cache in, so that a new player's
    // first game already counts towards them.
    const Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance();
    if (!listAsked && quests && quests->IsReady()) {
        // Set only when the request goes out, so a client that is not ready yet is tried again on
        // the next frame.
        listAsked = true;
        quests->FetchQuestStatusSoft();
    }
    // Redraw records the counters it has caught up with. The test is for a difference, so several
    // changes between two frames cost one redraw.
    const bool questsMoved = questClient && questClient->UpdateCounter() != lastUpdate;
    const bool achievementsMoved = achievementClient && achievementClient->UpdateCounter() != lastAchievementUpdate;
    if (questsMoved || achievementsMoved) Redraw();
}

void QuestGUI::OpenWindow(bool realLifeQuests) {
    TakeServices();
    // The list is chosen before the animation starts, so the window comes into view with the right
    // title and rows.
    ApplyFilter(realLifeQuests);
    if (animator) animator->Play(kOpen);
    if (uiManager) uiManager->ShowOverlay(false);
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance())
        sounds->PlaySoundPushed(std::string(kOpenSound));
    if (const Ref<Notifications> badges = Notifications::GetInstance())
        badges->CheckNotification(std::string(kBadgeKey));
    if (uiManager) uiManager->StartFPS();
    // Here the flag still tells the state before this call: opening a window that is already open
    // can switch its list, but asks for no new status.
    if (!open && questClient) {
        questClient->FetchQuestStatusSoft();
        if (ExternalNotificationObject) ExternalNotificationObject->SetActive(false);
    }
    open = true;
}

void QuestGUI::CloseWindow() {
    // Closing a window that is already shut plays no animation and sends no request.
    if (!open) return;
    open = false;
    if (animator) animator->Play(kClose);
    if (uiManager) uiManager->StopFPS();
    if (questClient) questClient->FetchQuestStatusSoft();
}

void QuestGUI::ApplyFilter(bool isRealLife) {
    if (mainTitle) mainTitle->Text = std::string(isRealLife ? kRealPrizeTitle : kQuestsTitle);
    if (gridRealPrize) gridRealPrize->SetActive(isRealLife);
    if (gridQuests) gridQuests->SetActive(!isRealLife);
    if (questsTab) questsTab->SetOnSilently(!isRealLife);
    if (realPrizeTab) realPrizeTab->SetOnSilently(isRealLife);
    const Ref<Node>& shown = isRealLife ? gridRealPrize : gridQuests;
    if (scrollRect && shown) {
        // One scroll view serves both lists, so its content has to follow the list shown. Position
        // 1 is the top, the same scale that QuestGUIRow::ScrollIntoView uses.
        scrollRect->Content = shown->Get<UiRect>();
        scrollRect->SetVerticalPosition(1);
    }
    Redraw();
}

// Makes an active but still blank row; the caller gives it its quest or achievement. The list
// chosen here is only the first one, as ShowPayout checks it on each drawing.
Ref<Node> QuestGUI::MakeRow(const Ref<Node>& rowTemplate, bool realPrize) {
    const Ref<Node>& container = realPrize ? gridRealPrize : gridQuests;
    const Ref<Node> row = rowTemplate->Copy(container);
    row->SetLocalScale(Vec3(1));
    if (const Ref<QuestGUIRow> base = row->Get<QuestGUIRow>()) {
        // Handed over before the row is first drawn: without them ShowPayout leaves the row where
        // it is, even if its reward belongs in the other list.
        base->gridRealPrize = gridRealPrize;
        base->gridQuests = gridQuests;
    }
    row->SetActive(true);
    return row;
}

void QuestGUI::RemoveRow(const Ref<Node>& row) {
    if (!row) return;
    // The badge was registered under the row's node, so it has to be withdrawn while that node
    // still exists.
    if (const Ref<QuestGUIRow> base = row->Get<QuestGUIRow>()) base->ClearNotification();
    row->Destroy();
}

// Works in a fixed order: add and count, remove, refresh the rows that are left, then set the
// empty messages. A row that already exists is kept, not rebuilt, so its badge and its flags
// survive.
void QuestGUI::Redraw() {
    TakeServices();
    int realPrizes = 0;
    int ordinary = 0;
    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    // A reward with a coupon makes a real prize. Without the product database nothing counts as
    // one, and everything goes to the ordinary list.
    const auto coupon = [&](const RewardBundle& bundle) { return products && bundle.hasCoupon(products->Catalogue()); };

    if (questClient && questEntryTemplate) {
        for (const auto& [id, info] : questClient->AvailableQuests()) {
            // Judged by the same combined rewards that the row passes to ShowPayout, so the count
            // and the list the row picks agree.
            const bool real = coupon(Shown(*questClient, id, info));
            if (!questEntries.contains(id)) {
                DebugLog("Add quest entry " + id);
                const Ref<Node> row = MakeRow(questEntryTemplate, real);
                questEntries[id] = row;
                if (const Ref<QuestGUIEntry> entry = row->Get<QuestGUIEntry>()) {
                    entry->SetQuest(id);
                    entry->SortUp();
                }
            }
            // Rows old and new are counted on each pass, since the messages at the end depend on
            // the totals. Three quests of which one has a coupon give 1 and 2, so both messages
            // stay hidden.
            ++(real ? realPrizes : ordinary);
        }
        // Ids are collected first and erased afterwards, because erasing an entry inside the range
        // loop would invalidate its iterator.
        std::vector<std::string> gone;
        for (const auto& [id, row] : questEntries) {
            if (!questClient->AvailableQuests().contains(id)) gone.push_back(id);
        }
        for (const std::string& id : gone) {
            DebugLog("Remove quest entry " + id);
            RemoveRow(questEntries[id]);
            questEntries.erase(id);
        }
        lastUpdate = questClient->UpdateCounter();
    }

    if (achievementClient && questAchievementTemplate) {
        for (const auto& [serial, achievement] : achievementClient->Achievements()) {
            // Serial 0 stands for no achievement, whatever the tuning says.
            if (serial == 0) continue;
            const bool visible = achievementClient->IsVisible(serial);
            DebugLog("Achievement " + std::to_string(serial) + (visible ? "VISIBLE" : "INVISIBLE"));
            // Hidden achievements are not counted either, so a list that holds nothing else still
            // shows its message.
            if (!visible) continue;
            const bool real = coupon(achievement.reward);
            if (!achievementEntries.contains(serial)) {
                DebugLog("Add achievement entry " + std::to_string(serial));
                const Ref<Node> row = MakeRow(questAchievementTemplate, real);
                achievementEntries[serial] = row;
                if (const Ref<QuestGUIAchievement> entry = row->Get<QuestGUIAchievement>()) {
                    entry->SetAchievement(serial);
                    entry->SortUp();
                }
            }
            ++(real ? realPrizes : ordinary);
        }
        std::vector<int> gone;
        for (const auto& [serial, row] : achievementEntries) {
            // Only an achievement that the client still lists but no longer shows loses its row
            // here. If its serial has left the client's list, the row stays in the map and hides
            // itself in its own Redraw.
            if (achievementClient->Achievements().contains(serial) && !achievementClient->IsVisible(serial)) {
                gone.push_back(serial);
            }
        }
        for (const int serial : gone) {
            DebugLog("Remove achievement entry " + std::to_string(serial));
            RemoveRow(achievementEntries[serial]);
            achievementEntries.erase(serial);
        }
        lastAchievementUpdate = achievementClient->UpdateCounter();
    }

    // Rows under a hidden list run no frames of their own; they are kept up to date here, so that their badges count
    // on the menu while the window is shut.
    for (const auto& [id, row] : questEntries) {
        // Refresh compares the row's own counter first, so a row drawn a moment ago is not drawn
        // twice.
        if (const Ref<QuestGUIRow> base = row->Get<QuestGUIRow>()) base->Refresh();
    }
    for (const auto& [serial, row] : achievementEntries) {
        if (const Ref<QuestGUIRow> base = row->Get<QuestGUIRow>()) base->Refresh();
    }

    // Each message sits in its own list, so it shows only with it.
    if (noQuestsMessage) noQuestsMessage->SetActive(ordinary == 0);
    if (noRealLifeMessage) noRealLifeMessage->SetActive(realPrizes == 0);
}

}  // namespace hoplark
