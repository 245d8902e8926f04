#pragma once

#include <optional>
#include <vector>

#include "avatar/screen/CustomiserTabs.h"
#include "core/kiosk/FranchiseController.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class CharacterCustomizer;
class CustomiserButton;
class InputField;
class Inventory;
class ProductGroupManager;
class SceneFade;
class SoundPoolManager;
class Toggle;
class UiGroup;
class UiRect;

/// The dressing room's screen: the wearables and packs of the product table in tabs by type, behind group buttons,
/// with colour swatches, prices and sales. A tap dresses the avatar on its stand; what it wears and does not own
/// makes the basket, which the player buys for LarkBucks before going back to the lobby.
///
/// In the kiosk's build the screen dresses the birthday character instead, everything counts as owned and nothing is
/// sold (see `IsFranchiseeBuild`).
class CustomiserGUI : public DebugBehaviour {
public:
    static constexpr int kBuySlotsAtFullSize = 4;
    static constexpr float kSmallSlotScale = 0.7f;
    static constexpr float kSlotStep = 175, kSmallSlotStep = 125;  ///< half the distance between two slots
    static constexpr int kButtonsPerRow = 3;

    Ref<Node> Avatar;
    Ref<Animator> avatarAnimation;

    Ref<Node> itemTemplate;
    Ref<Node> colorTemplate;
    Ref<Node> groupTemplate;
    Ref<Node> subgroupTemplate;
    Ref<Node> groupItemTemplate;  ///< the wrapper of a group's member

    Ref<SceneFade> sceneFade;
    Ref<Animator> window;
    Ref<Animator> subgroupWindow;
    Ref<Animator> buttons;
    Ref<Node> buttonBase;  ///< a place in the studio under which the button bar stands
    Ref<Node> larkbuckPrice;

    Ref<Animator> buyWindow;
    std::vector<Ref<CustomiserButton>> buyItems;  ///< as many as the basket can hold
    Ref<Node> confirmBuy;
    Ref<Node> insufficientBuy;
    Ref<Node> confirmButton;  ///< with children "OK" and "BUY"

    Ref<Node> playerStats;
    Ref<UiRect> speed;
    Ref<UiRect> defense;
    int imageHeight = 260;  ///< canvas units of bar per boost point

    std::vector<CustomiserGUITab> tabs;
    std::vector<CustomiserColorTab> colorTabs;

    /// A slot per group and subgroup of the group manager; empty until its button is made.
    std::vector<std::optional<GroupButton>> groupButtons;
    std::vector<std::optional<GroupButton>> subgroupButtons;
    Ref<Node> subgroupGrid;
    int openGroup = 0;  ///< 0 while none is open
    int openSubgroup = 0;

    Ref<Toggle> eyeLashToggle;
    Ref<CharacterCustomizer> _customizer;
    Ref<Node> groupManagerTemplate;
    Ref<ProductGroupManager> groupManager;
    Ref<Inventory> inventory;

    std::vector<ProductEntry> basket;
    std::vector<int> newItems;  ///< product indexes
    bool buying = false;
    bool franchisee = false;
    Ref<SoundPoolManager> _audioManager;

    Ref<Node> cameraButton;
    Ref<UiGroup> hideGroup;   ///< what the zoomed view fades away
    Ref<UiGroup> shareGroup;  ///< what it fades in
    bool zooming = false;
    Ref<InputField> nameInputField;
    bool newcolor = false;
    float targetPosition = 1;  ///< where the scroll view is led while a group opens; 1 is the top
    int lastIdx = -1;
    /// The set last put on. While all of its pieces are worn the basket sells the set, at its price, in their place.
    int wornPack = 0;

    static void Describe(Schema<CustomiserGUI>& type);

    void OnStart() override { Start(SetUp()); }

    /// The set-up has run to its end.
    bool IsSetUp() const { return setUp_; }

    // Bound to the screen's controls.

    void OpenTab(const Ref<Node>& tabButton);
    void OpenColorTab(const Ref<Node>& tabButton);
    void OpenGroup(const Ref<Node>& trans);
    void OpenSubgroup(const Ref<Node>& trans);
    void CloseSubgroup();
    void ChangeWear(const Ref<Node>& trans);
    void SetColor(const Ref<Node>& colorBtn);
    void ShowEyeLashes();
    void RevertChanges();
    void StopCustomization();
    void CheckOut();
    void CancelBuy();
    void ConfirmBuy();
    void ZoomIn();
    void ZoomOut();

    /// The basket as it was last worked out: what is worn and not owned.
    const std::vector<ProductEntry>& Basket() const { return basket; }
    int CalculateBasket() const;

private:
    Routine SetUp();
    void FillTabs();
    void TakeVendorPrize();
    void MakeTab(CustomiserGUITab& tab);
    void MakeColorTab(CustomiserColorTab& tab);
    void MakeItemButton(const Ref<Node>& newItem, const ProductEntry& entry, bool owned, bool locked, bool isNew);
    void MakeGroupButton(const Ref<Node>& grid, int nr, bool subgroup, bool locked);
    void AddButtonToGroup(const Ref<Node>& button, int groupNr, bool isNew, bool isPack);
    void AddButtonToSubgroup(const Ref<Node>& button, int nr, bool locked, bool isNew);
    void CleanupGroups(const std::vector<int>& groupArray);
    void AddCounterToGroup(int groupNr, int extra);
    bool CheckNewItem(int productIdx);
    void HighlightNewItems();
    bool ValidGroup(int nr) const { return nr > 0 && nr < static_cast<int>(groupButtons.size()); }
    bool ValidSubgroup(int nr) const { return nr > 0 && nr < static_cast<int>(subgroupButtons.size()); }

    Routine GroupRoutine(int nr, Ref<Node> button);
    Routine ScrollHold(Ref<Node> grid);
    Routine SubgroupRoutine(int nr, bool open);

    Routine PlayAnimation(std::string name);
    void ActivateButtons(const ProductEntry& product);
    void UnlockFacewearFor(const ProductEntry& headwear);
    void StartPriceUpdate() { Start(UpdatePrice()); }
    Routine UpdatePrice();
    void CheckBasket();
    void SellWornPack();
    void UpdateStats();
    void ShowBuyWindow();
    Routine BuyBasketItems();
    void OwnBasketItems();
    void SaveAndQuit();
    void QuitScene();
    Routine AdjustEyeLashes();
    void LoadBirthdayCharacter();
    void SaveBirthdayCharacter();
    Routine HighLightInputField();
    Routine Zoom(bool in);

    /// The kiosk is known by its franchise controller, which removes itself everywhere else.
    static bool IsFranchiseeBuild() { return static_cast<bool>(FranchiseController::Instance()); }

    bool setUp_ = false;
};

}  // namespace hoplark
