/*
 * Switches the park screen between its pages and keeps two lists of rows, statistics and history,
 * in step with `FranchiseClient`. `SetPage` sets the state and builds both lists on entering the
 * settings; from then on `OnFrame` calls `Refresh`, which rebuilds on a timer or when one of the
 * client's change counters moves. Rows are copies of hidden templates and are reused from one
 * build to the next, with row i showing line i. Outside the settings page the lists are not
 * rebuilt.
 */
#include "lobby/kiosk/StatisticsAndSettings.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "core/audio/SoundPoolManager.h"
#include "core/kiosk/FranchiseController.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/kiosk/FranchiseClient.h"
#include "platform/Clock.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr uint64_t kMsPerMinute = 60'000;
constexpr uint64_t kMinutesPerHour = 60;
constexpr uint64_t kHoursPerDay = 24;
constexpr uint64_t kDaysPerYear = 365;
constexpr uint64_t kDaysPerMonth = 31;
// 31 days still read as "31 days ago"; 32 days are the first to count in months, as "1 month ago".
constexpr uint64_t kFewestDaysForMonths = 32;
constexpr int kTmFirstYear = 1900;  ///< the year that a std::tm counts from

void Play(const char* sound) {
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(sound);
}

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

/// "1 day ago", "2 days ago".
std::string Ago(uint64_t count, const char* unit) {
    // The callers pass at least 1, so the plural starts at 2.
    return fmt::format("{} {}{} ago", count, unit, count >= 2 ? "s" : "");
}

/// Of a row's copy: its child of this name and that child's `T`.
template <class T>
Ref<T> Part(const Ref<Node>& row, std::string_view name) {
    // Inactive children are searched too: an activated page hides its templates in `OnStart`, and
    // a copy is switched on only after its parts have been looked up. The row itself must not be
    // null.
    const Ref<Node> child = row->FindNamed(name, Include::Inactive);
    return child ? child->Get<T>() : Ref<T>();
}

}  // namespace

void StatisticsAndSettings::Describe(Schema<StatisticsAndSettings>& type) {
    using Self = StatisticsAndSettings;
    type.Base<DebugBehaviour>()
        .Field("isActivated", &Self::isActivated)
        .Field("refeshTime", &Self::refeshTime)
        .Field("buttonObject", &Self::buttonObject)
        .Field("buttonDisplayToSettings", &Self::buttonDisplayToSettings)
        .Field("buttonDisplayReturn", &Self::buttonDisplayReturn)
        .Field("selectionPage", &Self::selectionPage)
        .Field("settingsPage", &Self::settingsPage)
        .Field("informationBox", &Self::informationBox)
        .Field("historyBox", &Self::historyBox)
        .Field("informationButton", &Self::informationButton)
        .Field("historyButton", &Self::historyButton)
        .Field("toggleInfomationHistory", &Self::toggleInfomationHistory)
        .Field("showEmptyEntries", &Self::showEmptyEntries)
        .Field("cloneItemObject", &Self::cloneItemObject)
        .Field("cloneItemHistoryObject", &Self::cloneItemHistoryObject)
        .Field("emptyHistoryObject", &Self::emptyHistoryObject)
        .Field("demoRunToggle", &Self::demoRunToggle)
        .Field("infoColor", &Self::infoColor)
        .Field("openColor", &Self::openColor)
        .Field("redeemedColor", &Self::redeemedColor)
        .Field("colorJumpMultiply", &Self::colorJumpMultiply)
        .Field("defaultInfoIcon", &Self::defaultInfoIcon)
        .Action("SetPage", &Self::SetPage)
        .Action("ToggleSettingsAndInfo", &Self::ToggleSettingsAndInfo)
        .Action("ToggleInfomationHistory", &Self::ToggleInfomationHistory)
        .Action("ToggleSettingsButton", &Self::ToggleSettingsButton)
        .Action("ResetAndRestart", &Self::ResetAndRestart);
}

void StatisticsAndSettings::OnStart() {
    if (isActivated) {
        Show(cloneItemObject, false);
        Show(cloneItemHistoryObject, false);
        // Taken once, here. Without it the statistics leave out the collected prizes and
        // `ResetAndRestart` does nothing.
        profClient = ProfileClient::Instance();
    }
    SetPage(eState::disabled);
}

void StatisticsAndSettings::SetPage(eState toState) {
    // Set before the switch, because `BuildStatistics` and `BuildHistory` return at once unless
    // the state is already `inSettings`.
    state = toState;
    switch (toState) {
        case eState::disabled:
            // The selection page is not touched here and stays as visible as it was.
            Show(buttonObject, false);
            Show(settingsPage, false);
            return;
        case eState::inSettings:
            // Applies the remembered choice again, so that the boxes and their buttons agree with
            // it whenever the page opens.
            ToggleInfomationHistory(toggleInfomationHistory);
            Show(buttonObject, isActivated);
            Show(buttonDisplayReturn, true);
            Show(buttonDisplayToSettings, false);
            Show(selectionPage, false);
            Show(settingsPage, true);
            if (demoRunToggle)
                demoRunToggle->SetOnSilently(
                    StoredSettings::Current().GetInt(FranchiseController::kDemoModeSetting, 0) == 1);
            // The page opens with its lists, whatever the client has; the refresh keeps them up to date.
            BuildStatistics();
            BuildHistory();
            // Both lists are fresh, so a whole `refeshTime` passes before the next timed rebuild.
            intRefreshTimer = 0;
            return;
        case eState::inSelection:
            Show(buttonObject, isActivated);
            Show(buttonDisplayReturn, false);
            Show(buttonDisplayToSettings, true);
            Show(selectionPage, true);
            Show(settingsPage, false);
            return;
    }
}

void StatisticsAndSettings::ToggleSettingsButton(bool show) {
    // A caller can hide the button at will, but can show it only on an activated page.
    Show(buttonObject, show && isActivated);
}

void StatisticsAndSettings::ToggleInfomationHistory(bool showInformation) {
    Show(informationBox, showInformation);
    Show(historyBox, !showInformation);
    // The button of the box on view is disabled, so only the other box can be chosen.
    if (informationButton) informationButton->Interactable = !showInformation;
    if (historyButton) historyButton->Interactable = showInformation;
    toggleInfomationHistory = showInformation;
}

void StatisticsAndSettings::ToggleSettingsAndInfo() {
    switch (state) {
        // The button cannot lead out of this state; only a direct call of `SetPage` does.
        case eState::disabled:
            Play("ButtonReturn");
            DebugLogWarning(Owner().Name() + " cant activate this when you are not in franchise mode.");
            return;
        case eState::inSettings:
            Play("ButtonReturn");
            SetPage(eState::inSelection);
            return;
        case eState::inSelection:
            Play("ButtonConfirm");
            SetPage(eState::inSettings);
            return;
    }
}

void StatisticsAndSettings::OnFrame() {
    // Looked up every frame, as the client may appear or go away while the page is open. `Refresh`
    // uses the pointer without a test of its own and relies on the check below.
    franchiseClient = FranchiseClient::Instance();
    if (state != eState::inSettings || !franchiseClient || !franchiseClient->IsReady) return;
    Refresh();
}

// One timer serves both lists, so a rebuild of either restarts the wait for both. The builders
// record the client's counters, so a timed rebuild that has already taken in a new reply is not
// repeated by the comparisons further down.
void StatisticsAndSettings::Refresh() {
    intRefreshTimer += Time::Delta();
    if (intRefreshTimer >= refeshTime) {
        BuildStatistics();
        BuildHistory();
        intRefreshTimer = 0;
    }
    if (franchiseClient->StatsChanged != lastInfoChangeState) {
        BuildStatistics();
        intRefreshTimer = 0;
    }
    if (franchiseClient->HistoryChanged != lastHistoryChangeState) {
        BuildHistory();
        intRefreshTimer = 0;
    }
}

// The order of the lines is the order of the rows: player count, total of collected prizes,
// waiting prizes, then collected ones. Without a profile client the total and the collected prizes
// are absent.
void StatisticsAndSettings::MakeStatisticsLines() {
    datasHolder.clear();
    franchiseClient = FranchiseClient::Instance();
    if (!franchiseClient) {
        const std::string missing = "Can not retrieve statistics, are you connected to the internet?";
        datasHolder.push_back({0, missing, missing, defaultInfoIcon, eDataType::info});
        return;
    }
    datasHolder.push_back({franchiseClient->Stats.Profiles, "Player base",
                           "The total numbers of player connected to your franchise.", defaultInfoIcon,
                           eDataType::info});
    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    // Adds nothing and returns false for an index the product table does not know or has no data
    // for. The loop over the collected prizes uses that answer to keep its total equal to the
    // lines listed.
    const auto line = [&](int idx, int count, eDataType type) {
        const ProductEntry product = products ? products->GetByIdx(idx) : ProductEntry();
        if (!product || !product.data) return false;
        datasHolder.push_back({count, product.data->displayName, product.data->description, product.data->icon, type});
        return true;
    };
    for (const auto& [idx, count] : franchiseClient->Stats.Gifts) {
        if (count > 0 || showEmptyEntries) line(idx, count, eDataType::open);
    }
    if (!profClient) return;
    const VarointData& block = profClient->Varoint();
    int redeemed = 0;
    for (int idx = 0; idx < VarointData::InvNumNb; ++idx) {
        const int count = block.InvNum[idx];
        if (count <= 0 && !showEmptyEntries) continue;
        const ProductEntry product = products ? products->GetByIdx(idx) : ProductEntry();
        // The test of `product` must come first, since `id` is dereferenced after it. Products
        // other than coupons are neither listed nor counted.
        if (!product || product.id->type != ProductType::Coupon) continue;
        // Listed coupons with counts of 2 and 3 make a total of 5; a count of 4 whose product has
        // no data adds neither a line nor to the total.
        if (line(idx, count, eDataType::redeemed)) redeemed += count;
    }
    // The total is known only after the loop, yet belongs near the top. Position 1 is valid
    // because the player line has been added by now.
    datasHolder.insert(
        datasHolder.begin() + 1,
        {redeemed, "Total redeemed prizes", "The total numbers of redeemed prizes.", defaultInfoIcon, eDataType::info});
}

Color StatisticsAndSettings::RowColour(eDataType type, size_t row) const {
    const Color kind = type == eDataType::open ? openColor : type == eDataType::redeemed ? redeemedColor : infoColor;
    // Rows 0, 2, 4 get the factor, in all four channels. With 1.5, the red of `infoColor` is 0.36
    // × 1.5 = 0.54 on row 0 and stays 0.36 on row 1.
    const float jump = row % 2 == 0 ? colorJumpMultiply : 1;
    return kind * Color{jump, jump, jump, jump};
}

Ref<Node> StatisticsAndSettings::NewRow(const Ref<Node>& from, size_t row) const {
    const Ref<Node> copy = from->Copy(from->Parent());
    copy->SetLocalScale(from->LocalScale());
    // Rows follow their template in order: with the template at sibling index 4, row 0 goes to 5
    // and row 1 to 6.
    copy->SetSiblingIndex(from->SiblingIndex() + 1 + static_cast<int>(row));
    return copy;
}

void StatisticsAndSettings::BuildStatistics() {
    if (state != eState::inSettings || !cloneItemObject) return;
    MakeStatisticsLines();
    // Surplus rows go from the back, so the remaining ones keep their index. With five rows and
    // three lines, rows 4 and 3 are destroyed and rows 0 to 2 are refilled.
    if (dataElement.size() > datasHolder.size()) {
        while (dataElement.size() > datasHolder.size()) {
            if (dataElement.back().mainObject) dataElement.back().mainObject->DestroyNow();
            dataElement.pop_back();
        }
        DebugLog("More items excisted than statistics, removed these items");
    }
    for (size_t i = 0; i < datasHolder.size(); ++i) {
        // A row is made either past the end of the list or in place of an entry whose node is
        // gone. As `i` climbs by one and each pass fills its slot, it never exceeds the size, so
        // `push_back` lands exactly at `i`.
        if (i == dataElement.size() || !dataElement[i].mainObject) {
            const Ref<Node> row = NewRow(cloneItemObject, i);
            dataObject made{row, Part<Image>(row, "Icon"), row->Get<Image>(), Part<Label>(row, "ItemText")};
            if (i == dataElement.size()) {
                dataElement.push_back(made);
            } else {
                dataElement[i] = made;
            }
        }
        const dataHolder& line = datasHolder[i];
        const dataObject& shown = dataElement[i];
        if (shown.mainImage) shown.mainImage->Tint = RowColour(line.type, i);
        if (shown.itemText) shown.itemText->Text = fmt::format("{} : {}", line.ammount, line.name);
        if (shown.mainIcon) shown.mainIcon->Picture = line.icon;
        shown.mainObject->SetActive(true);
    }
    DebugLog("created new Franchise Statistics list.");
    // Marks this reply as shown. The field starts at -1 and the client's counter at 0, so a client
    // that turns up after the page opened still causes a rebuild.
    if (franchiseClient) lastInfoChangeState = franchiseClient->StatsChanged;
}

void StatisticsAndSettings::BuildHistory() {
    franchiseClient = FranchiseClient::Instance();
    if (state != eState::inSettings) return;
    // Set before the return below, so the notice is right even when there is no client or no row
    // template.
    Show(emptyHistoryObject, !franchiseClient || franchiseClient->History.History.empty());
    if (!franchiseClient || !cloneItemHistoryObject) return;
    const std::vector<FranchiseHistoryEntry>& entries = franchiseClient->History.History;
    DebugLog(fmt::format("Number of history entries: {}", entries.size()));
    if (dataElementHistory.size() > entries.size()) {
        while (dataElementHistory.size() > entries.size()) {
            if (dataElementHistory.back().mainObject) dataElementHistory.back().mainObject->DestroyNow();
            dataElementHistory.pop_back();
        }
        DebugLog("More items excisted than history, removed these items");
    }
    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The same reuse as in `BuildStatistics`: append at the end, or replace an entry without a
        // node at its own index.
        if (i == dataElementHistory.size() || !dataElementHistory[i].mainObject) {
            const Ref<Node> row = NewRow(cloneItemHistoryObject, i);
            dataObjectHistory made{row,
                                   Part<Image>(row, "Icon"),
                                   row->Get<Image>(),
                                   Part<Label>(row, "TimeText"),
                                   Part<Label>(row, "OwnerText"),
                                   Part<Label>(row, "ItemText")};
            if (i == dataElementHistory.size()) {
                dataElementHistory.push_back(made);
            } else {
                dataElementHistory[i] = made;
            }
        }
        const FranchiseHistoryEntry& entry = entries[i];
        const dataObjectHistory& shown = dataElementHistory[i];
        const ProductEntry product = products ? products->GetByIdx(entry.Reward.firstProduct()) : ProductEntry();
        // A prize the table does not know keeps what its row showed before.
        if (product && product.data) {
            if (shown.mainIcon) shown.mainIcon->Picture = product.data->icon;
            if (shown.itemText) shown.itemText->Text = product.data->displayName;
        }
        if (shown.timeText) shown.timeText->Text = UlongToDate(entry.Redeemed, false);
        if (shown.ownerText) shown.ownerText->Text = entry.Owner;
        shown.mainObject->SetActive(true);
    }
    DebugLog("created new Franchise Histort list.");
    // The client was tested above, so unlike in `BuildStatistics` no check is needed here.
    lastHistoryChangeState = franchiseClient->HistoryChanged;
}

// Works once: nothing here clears `resetActivated`, so further presses return at once. The
// franchise is reset before the restart is asked for, and a missing controller skips only that
// reset.
void StatisticsAndSettings::ResetAndRestart() {
    if (!profClient || resetActivated) return;
    if (const Ref<FranchiseController> controller = FranchiseController::Instance()) controller->ResetFranchise();
    ToggleSettingsButton(false);
    resetActivated = true;
    profClient->RestartGame();
}

std::string StatisticsAndSettings::UlongToDate(uint64_t MilliSeconds, bool Compare) {
    if (Compare) return TimeAgo(MilliSeconds, WebUtilities::UnixEpochMilliseconds());
    // In the game's own time of day, which a virtual clock may set apart from the machine's.
    const CalendarTime local = Clock::Current().ToLocal(static_cast<int64_t>(MilliSeconds));
    std::tm parts{};
    // `std::tm` counts years from 1900 and months from 0, so 2024 becomes 124 and December becomes
    // 11. The fields not set stay zero from the initialiser, and the format reads none of them.
    parts.tm_year = local.year - kTmFirstYear;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    char text[32];
    // `%b` takes the month's short name from the C locale in force. "Dec 07, 14:05" needs 13
    // characters and the terminator.
    std::strftime(text, sizeof text, "%b %d, %H:%M", &parts);
    return text;
}

std::string StatisticsAndSettings::TimeAgo(uint64_t thenMs, uint64_t nowMs) {
    // The subtraction is unsigned and would wrap to a huge age for a time ahead of `nowMs`; such a
    // time counts as 0 minutes and reads "Just now".
    const uint64_t minutes = nowMs > thenMs ? (nowMs - thenMs) / kMsPerMinute : 0;
    const uint64_t hours = minutes / kMinutesPerHour;
    const uint64_t days = hours / kHoursPerDay;
    // Exactly 365 days still count in months: 365 / 31 is about 11.8, so "12 months ago". At 366
    // days the result is "1 year ago".
    if (days > kDaysPerYear) {
        return Ago(static_cast<uint64_t>(std::nearbyint(static_cast<double>(days) / kDaysPerYear)), "year");
    }
    if (days >= kFewestDaysForMonths) {
        // Rounded to the nearest month, not cut off: 45 days are about 1.45 months and give "1
        // month ago", 47 days are about 1.52 and give "2 months ago".
        return Ago(static_cast<uint64_t>(std::nearbyint(static_cast<double>(days) / kDaysPerMonth)), "month");
    }
    if (days >= 1) return Ago(days, "day");
    // From here down the whole-number divisions drop the remainder: 150 minutes read "2 hrs ago".
    if (hours >= 1) return fmt::format("{} hrs ago", hours);
    if (minutes >= 1) return fmt::format("{} min ago", minutes);
    return "Just now";
}

}  // namespace hoplark
