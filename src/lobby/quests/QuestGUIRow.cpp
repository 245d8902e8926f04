/*
 * Holds the drawing, sorting and badge handling that both kinds of row share, while the subclass
 * decides when to redraw, what to draw and which rows it sorts after. Control comes in through
 * OnFrame while the row is on screen, or through Refresh from the window, and both lead to Redraw
 * if the client has moved on. Within a redraw ShowPayout has to come before SortUp, because it may
 * move the row to the other list. A badge is raised by ShowNotification, marked as seen by a
 * frame, and cleared when the row is next disabled.
 */
#include "lobby/quests/QuestGUIRow.h"

#include <fmt/format.h>

#include "economy/products/ProductDatabase.h"
#include "economy/rules/RewardBundle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "progression/badges/Notifications.h"
#include "progression/rules/CounterMap.h"

namespace hoplark {

void QuestGUIRow::Describe(Schema<QuestGUIRow>& type) {
    type.Base<DebugBehaviour>()
        .Field("textTitle", &QuestGUIRow::textTitle)
        .Field("redeem", &QuestGUIRow::redeem)
        .Field("rewardsShow", &QuestGUIRow::rewardsShow)
        .Field("progress", &QuestGUIRow::progress)
        .Field("realPrize", &QuestGUIRow::realPrize)
        .Field("productIcon", &QuestGUIRow::productIcon)
        .Field("productName", &QuestGUIRow::productName)
        .Field("progressBar", &QuestGUIRow::progressBar)
        .Field("progressBarMax", &QuestGUIRow::progressBarMax)
        .Field("progressText", &QuestGUIRow::progressText)
        .Field("notificationPop", &QuestGUIRow::notificationPop);
}

void QuestGUIRow::OnFrame() {
    // Frames run only while the row and its list are active, so getting here is what marks the row
    // as seen. Refresh leaves both flags alone, since the window also calls it for hidden rows.
    isEnabled = true;
    notificationSeen = true;
    Refresh();
}

void QuestGUIRow::Refresh() {
    TakeServices();
    if (WantsRedraw()) Redraw();
}

void QuestGUIRow::OnDisable() {
    // A badge lasts until the row has been on screen and the window closes over it.
    if (isEnabled && notificationSeen) ClearNotification();
    // Cleared so that the next disabling counts only if another frame has run in between.
    isEnabled = false;
}

void QuestGUIRow::ShowNotification() {
    notificationVisible = true;
    // A row seen before has to be seen again: if a quest completes after the last frame on screen,
    // its new badge outlives the closing of the window.
    notificationSeen = false;
    if (const Ref<Notifications> badges = Notifications::GetInstance()) badges->EnableNotification(Owner());
    Show(notificationPop, true);
}

void QuestGUIRow::ClearNotification() {
    notificationVisible = false;
    if (const Ref<Notifications> badges = Notifications::GetInstance()) badges->DisableNotification(Owner());
    Show(notificationPop, false);
}

void QuestGUIRow::ScrollIntoView() {
    const Ref<ScrollView> scroll = Owner().FindAbove<ScrollView>();
    const Ref<UiRect> rect = Owner().Get<UiRect>();
    // Goes on only if the row lies directly in the list being scrolled. A row of the other list
    // would otherwise move the shown one to a meaningless place.
    if (!scroll || !scroll->Content || !rect || Owner().Parent().Get() != &scroll->Content->Owner()) return;
    // SortUp has just changed the order, and without a fresh layout the boxes read below would
    // still be those of the old place.
    Ui::LayOutNow();
    const Rect list = rect->ParentArea();
    // How much taller the list is than its visible area. At zero or less there is nothing to
    // scroll, and the division below needs it positive.
    const float spare = list.Size().y - scroll->Content->ParentArea().Size().y;
    if (spare <= 0) return;
    // A little of the row above shows, so that the player sees where in the list it went.
    constexpr float kAbove = 60;
    const float fromTop = list.Max().y - rect->Box().Max().y - kAbove;
    // Position 1 is the top and 0 the bottom. For a list of 1000 in a view of 400, spare is 600; a
    // row 360 below the top gives 300 after the margin, hence 1 - 300 / 600 = 0.5. The first row
    // gives -60, clamped to 0, hence 1.
    scroll->SetVerticalPosition(1 - std::clamp(fromTop, 0.f, spare) / spare);
}

void QuestGUIRow::SortUp() {
    const Ref<Node> container = Owner().Parent();
    if (!container) return;
    // Put last first, so that the other children fill the indexes below it and the scan never
    // meets the row itself.
    Owner().SetSiblingIndex(container->ChildCount() - 1);
    int place = 0;
    // Scans from the bottom up for the nearest row that must stay ahead, which relies on the
    // others being in order already. Of four children the row is at 3; if the scan stops at 1, it
    // goes to 2, and with no stop it goes to 0. Children that are not rows are passed over.
    for (int i = container->ChildCount() - 2; i >= 0; --i) {
        const Ref<QuestGUIRow> before = container->Child(i)->Get<QuestGUIRow>();
        if (before && StopsSortAt(*before)) {
            place = i + 1;
            break;
        }
    }
    Owner().SetSiblingIndex(place);
}

bool QuestGUIRow::ShowPayout(const std::string& title, const RewardBundle& shown, const RewardBundle& own,
                             bool currencyIcons) {
    if (textTitle) textTitle->Text = title;
    // Index 0 stands for no product, in which case the currencies are shown instead.
    const int idx = shown.firstProduct();
    const bool coupon = products && shown.hasCoupon(products->Catalogue());
    const ProductEntry product = products && idx != 0 ? products->GetByIdx(idx) : ProductEntry{};
    if (idx != 0) {
        // A product the database has no data for still takes this path, with an empty name.
        const bool known = product && product.data;
        if (productIcon)
            productIcon->Picture = known && product.data->icon ? product.data->icon : products->defaultIcon;
        if (productName) productName->Text = known ? product.data->displayName : "";
        if (productName) Show(Ref<Node>(&productName->Owner()), true);
    }
    Show(realPrize, coupon);
    const Ref<Node>& home = coupon ? gridRealPrize : gridQuests;
    // A change in the shown rewards can carry the row from one list to the other. It is moved only
    // if the parent differs, and the caller sorts it afterwards.
    if (home && Owner().Parent() != home) Owner().SetParent(home, Keep::LocalPose);
    Show(productIcon ? Ref<Node>(&productIcon->Owner()) : Ref<Node>(), idx != 0);
    Show(larkBucksIcon, false);
    Show(expPointsIcon, false);
    // A product takes precedence: currencies paid along with it are not listed.
    if (idx != 0) return true;

    if (productName) productName->Text.clear();
    bool iconShown = false;
    const auto showIcon = [&](const Asset<Texture>& picture) {
        if (!productIcon) return;
        productIcon->Picture = picture;
        Show(Ref<Node>(&productIcon->Owner()), true);
        iconShown = true;
    };
    // Only one currency gets an icon, by the order tokens, bucks, experience, while the text below
    // names each amount that is not zero.
    if (own.larkTokens > 0) {
        if (products) showIcon(products->larkTokensIcon);
    } else if (own.larkBucks > 0) {
        // An icon node of its own does not count as a filled product icon, so the result stays
        // false here.
        if (currencyIcons && larkBucksIcon) {
            Show(larkBucksIcon, true);
        } else if (products) {
            showIcon(products->larkBucksIcon);
        }
    } else if (own.expPoints > 0) {
        if (currencyIcons && expPointsIcon) {
            Show(expPointsIcon, true);
        } else if (products) {
            showIcon(products->expPointsIcon);
        }
    }
    if (productName) {
        for (const auto& [amount, unit] :
             {std::pair{own.larkBucks, " Lark Bucks\n"}, std::pair{own.larkTokens, " Lark Tokens\n"},
              std::pair{own.expPoints, " XP Points\n"}}) {
            // Appends to the text cleared above. 50 bucks and 20 experience points give "+50 Lark
            // Bucks" and "+20 XP Points" on two lines.
            if (amount != 0) productName->Text += fmt::format("+{}{}", amount, unit);
        }
        Show(Ref<Node>(&productName->Owner()), !productName->Text.empty());
    }
    return iconShown;
}

void QuestGUIRow::ShowProgress(const CounterMap& target, const std::vector<int>& counts) {
    std::string text;
    long done = 0;
    long goals = 0;
    size_t at = 0;
    for (const auto& [counter, goal] : target) {
        // Counts belong to goals by position in the target's order; a missing one is taken as 0.
        const int v = at < counts.size() ? counts[at] : 0;
        ++at;
        if (!text.empty()) text += "   ";
        text += fmt::format("{} / {}", v, goal);
        done += v;
        goals += goal;
    }
    if (progressText) progressText->Text = text;
    // Nothing to count towards is no progress at all, rather than a bar divided by zero.
    const float fraction = goals > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(goals), 0.f, 1.f) : 0;
    if (progressBar) {
        // Counts 3 and 5 for goals 10 and 5 read "3 / 10   5 / 5" and fill 8 / 15 of the bar,
        // about 364 of the default 683.
        progressBar->Size.x = fraction * progressBarMax;
        Show(Ref<Node>(&progressBar->Owner()), fraction > 0);
    }
}

void QuestGUIRow::Show(const Ref<Node>& node, bool shown) {
    // An empty link is ignored, so callers pass optional nodes unchecked, and a node already in
    // the wanted state is not touched.
    if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

void QuestGUIRow::Show(const Ref<Button>& button, bool shown) {
    if (button) Show(Ref<Node>(&button->Owner()), shown);
}

Ref<QuestRewardGUI> QuestGUIRow::RewardPopup() const {
    // Inactive nodes are searched too, as the popup may be hidden when a button is tapped. The
    // result can be null, so callers test it.
    return Scenes::Find<QuestRewardGUI>(Include::Inactive);
}

}  // namespace hoplark
