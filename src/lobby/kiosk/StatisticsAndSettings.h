#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace hoplark {

class Button;
class FranchiseClient;
class Image;
class Label;
class Toggle;
class ProfileClient;

/// The pages of the park screen: the way to the settings is not offered, the settings page, the selection page.
enum class eState { disabled, inSettings, inSelection };
/// What a statistics line counts: a summary, prizes waiting, prizes collected.
enum class eDataType { info, open, redeemed };

/// One line of the park's statistics.
struct dataHolder {
    int ammount = 0;
    std::string name;
    std::string description;  ///< for the staff's manual; not shown
    Asset<Texture> icon;
    eDataType type = eDataType::info;
};

/// A statistics row on the settings page.
struct dataObject {
    Ref<Node> mainObject;
    Ref<Image> mainIcon;   ///< child "Icon"
    Ref<Image> mainImage;  ///< the row's background
    Ref<Label> itemText;   ///< child "ItemText"
};

/// A history row on the settings page.
struct dataObjectHistory {
    Ref<Node> mainObject;
    Ref<Image> mainIcon;
    Ref<Image> mainImage;
    Ref<Label> timeText;
    Ref<Label> ownerText;
    Ref<Label> itemText;
};

/// The staff's page of the park screen: behind its button, the park's statistics and redemption history, and the reset
/// that puts the screen back as it was installed and restarts it.
class StatisticsAndSettings : public DebugBehaviour {
public:
    bool isActivated = true;
    int lastInfoChangeState = -1;
    int lastHistoryChangeState = -1;
    float refeshTime = 5;  ///< seconds between rebuilds of the lists
    float intRefreshTimer = 0;
    Ref<Node> buttonObject;
    Ref<Node> buttonDisplayToSettings;
    Ref<Node> buttonDisplayReturn;
    Ref<Node> selectionPage;
    Ref<Node> settingsPage;
    Ref<Node> informationBox;
    Ref<Node> historyBox;
    Ref<Button> informationButton;
    Ref<Button> historyButton;
    bool toggleInfomationHistory = true;  ///< the statistics are the box shown
    eState state = eState::disabled;
    bool showEmptyEntries = false;
    Ref<Node> cloneItemObject;
    Ref<Node> cloneItemHistoryObject;
    Ref<Node> emptyHistoryObject;  ///< says so while the history has no rows
    Ref<Toggle> demoRunToggle;     ///< shows, as the page opens, whether the next start skips the passcode
    Color infoColor{0.36f, 0.78f, 0.78f};
    Color openColor{1, 0.8f, 0.3f};
    Color redeemedColor{1, 0.5f, 0.45f};
    float colorJumpMultiply = 1.5f;  ///< every other row, from the first, is this much brighter
    Asset<Texture> defaultInfoIcon;
    std::vector<dataHolder> datasHolder;
    std::vector<dataObject> dataElement;
    std::vector<dataObjectHistory> dataElementHistory;
    bool resetActivated = false;

    static void Describe(Schema<StatisticsAndSettings>& type);

    void OnStart() override;
    void OnFrame() override;

    void SetPage(eState toState);
    void ToggleSettingsAndInfo();
    void ToggleInfomationHistory(bool showInformation);
    void ToggleSettingsButton(bool show);
    void ResetAndRestart();

    /// "Dec 07, 14:05" in local time; with `Compare`, how long ago from now, as "2 days ago".
    static std::string UlongToDate(uint64_t MilliSeconds, bool Compare);
    /// How long ago `thenMs` was at `nowMs`.
    static std::string TimeAgo(uint64_t thenMs, uint64_t nowMs);

private:
    void Refresh();
    void MakeStatisticsLines();
    void BuildStatistics();
    void BuildHistory();
    Color RowColour(eDataType type, size_t row) const;
    Ref<Node> NewRow(const Ref<Node>& from, size_t row) const;

    Ref<ProfileClient> profClient;
    Ref<FranchiseClient> franchiseClient;
};

}  // namespace hoplark
