/*
 * Builds the dressing room's tabs from the product table and puts the first look on the avatar.
 * SetUp waits in turn for the table, the inventory and the customizer; FillTabs sorts products
 * into tabs as soon as the first two are there. Buttons are made late: OpenTab and OpenColorTab
 * hand a tab to MakeTab or MakeColorTab when it is on and not yet ready. Buttons carry their data
 * in node names, which the tap handlers read back. The tabs share groupButtons and
 * subgroupButtons, so a heading is made once for the whole screen.
 */
#include "avatar/screen/CustomiserGUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/screen/CustomiserButton.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "core/text/HexColor.h"
#include "economy/inventory/Inventory.h"
#include "economy/prizes/VendorClient.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "economy/products/ProductGroupManager.h"
#include "economy/store/StoreClient.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/EnumNames.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr float kTableWait = 0.1f;   ///< seconds between two looks at the product table
constexpr float kSettleWait = 0.5f;  ///< seconds after dressing before the prices are shown
constexpr std::string_view kNewestItems = "NewestItems";
const Color kSalePrice{0.86f, 0.16f, 0.18f, 1};

// The scale is put back to 1 and the copy switched on, so a template may stay inactive or scaled
// in the scene without its copies taking that over.
Ref<Node> CopyUnder(const Ref<Node>& templateNode, const Ref<Node>& parent) {
    const Ref<Node> copy = templateNode->Copy(parent);
    copy->SetLocalScale(Vec3(1));
    copy->SetActive(true);
    return copy;
}

}  // namespace

void CustomiserGUI::Describe(Schema<CustomiserGUI>& type) {
    using Self = CustomiserGUI;
    // What is left out here, such as basket, inventory, newItems and avatarAnimation, is filled in
    // while the screen runs.
    type.Base<DebugBehaviour>()
        .Field("Avatar", &Self::Avatar)
        .Field("itemTemplate", &Self::itemTemplate)
        .Field("colorTemplate", &Self::colorTemplate)
        .Field("groupTemplate", &Self::groupTemplate)
        .Field("subgroupTemplate", &Self::subgroupTemplate)
        .Field("groupItemTemplate", &Self::groupItemTemplate)
        .Field("sceneFade", &Self::sceneFade)
        .Field("window", &Self::window)
        .Field("subgroupWindow", &Self::subgroupWindow)
        .Field("buttons", &Self::buttons)
        .Field("buttonBase", &Self::buttonBase)
        .Field("larkbuckPrice", &Self::larkbuckPrice)
        .Field("buyWindow", &Self::buyWindow)
        .Field("buyItems", &Self::buyItems)
        .Field("confirmBuy", &Self::confirmBuy)
        .Field("insufficientBuy", &Self::insufficientBuy)
        .Field("confirmButton", &Self::confirmButton)
        .Field("playerStats", &Self::playerStats)
        .Field("speed", &Self::speed)
        .Field("defense", &Self::defense)
        .Field("imageHeight", &Self::imageHeight)
        .Field("tabs", &Self::tabs)
        .Field("colorTabs", &Self::colorTabs)
        .Field("eyeLashToggle", &Self::eyeLashToggle)
        .Field("groupManagerTemplate", &Self::groupManagerTemplate)
        .Field("cameraButton", &Self::cameraButton)
        .Field("hideGroup", &Self::hideGroup)
        .Field("shareGroup", &Self::shareGroup)
        .Field("nameInputField", &Self::nameInputField)
        .Action("OpenTab", &Self::OpenTab)
        .Action("OpenColorTab", &Self::OpenColorTab)
        .Action("OpenGroup", &Self::OpenGroup)
        .Action("OpenSubgroup", &Self::OpenSubgroup)
        .Action("CloseSubgroup", &Self::CloseSubgroup)
        .Action("ChangeWear", &Self::ChangeWear)
        .Action("SetColor", &Self::SetColor)
        .Action("ShowEyeLashes", &Self::ShowEyeLashes)
        .Action("RevertChanges", &Self::RevertChanges)
        .Action("StopCustomization", &Self::StopCustomization)
        .Action("CheckOut", &Self::CheckOut)
        .Action("CancelBuy", &Self::CancelBuy)
        .Action("ConfirmBuy", &Self::ConfirmBuy)
        .Action("ZoomIn", &Self::ZoomIn)
        .Action("ZoomOut", &Self::ZoomOut);
}

// Set-up

Routine CustomiserGUI::SetUp() {
    // The bar is placed once, by taking the world position of buttonBase to the screen and from
    // there into the space of the bar's parent. Its own z is kept, and if the point has no local
    // counterpart the bar stays where it was.
    if (buttons && buttonBase && Camera::Main()) {
        const Vec3 screen = Camera::Main()->WorldToScreen(buttonBase->Position());
        if (const Ref<Node> parent = buttons->Owner().Parent()) {
            if (const auto local = UiRect::ScreenToLocal(*parent, Vec2(screen))) {
                buttons->Owner().SetLocalPosition(Vec3(*local, buttons->Owner().LocalPosition().z));
            }
        }
    }
    // Hidden until UpdatePrice has worked out a total above zero.
    if (larkbuckPrice) larkbuckPrice->SetActive(false);

    while (!ProductDatabase::Instance() || !ProductDatabase::Instance()->IsReady()) co_await Seconds(kTableWait);
    // FillTabs asks the inventory about each product, so its answers must be in before the tabs
    // are filled.
    co_await Until([] { return Inventory::Instance() && Inventory::Instance()->IsReady(); });
    inventory = Inventory::Instance();

    _audioManager = SoundPoolManager::GetInstance();
    // Must be settled before FillTabs, which counts everything as owned when it is set.
    franchisee = IsFranchiseeBuild();
    if (nameInputField) {
        nameInputField->Owner().SetActive(franchisee);
        nameInputField->Text = StoredSettings::Current().GetString("CurrentBirthdayName");
    }
    if (cameraButton) cameraButton->SetActive(!franchisee);

    groupManager = groupManagerTemplate ? groupManagerTemplate->Get<ProductGroupManager>()
                                        : Scenes::Find<ProductGroupManager>(Include::Inactive);
    // One empty slot per group, indexed by group number. ValidGroup and ValidSubgroup check
    // against these sizes, so they must be set before a tab is made. Number 0 means "no group" and
    // is refused by both; without a manager the lists are empty and every number is refused.
    groupButtons.assign(groupManager ? groupManager->groups.size() : 0, std::nullopt);
    subgroupButtons.assign(groupManager ? groupManager->subgroups.size() : 0, std::nullopt);
    if (subgroupWindow) {
        if (const Ref<GridLayout> grid = subgroupWindow->Owner().Find<GridLayout>(Include::Inactive))
            subgroupGrid = &grid->Owner();
    }

    // Comes before the toggles are connected, because a toggle's change can make a tab at once
    // from the items it holds.
    FillTabs();
    for (CustomiserColorTab& tab : colorTabs) {
        tab.TabToggle = tab.TabGraphic ? tab.TabGraphic->Get<Toggle>() : Ref<Toggle>();
        if (tab.TabToggle) tab.TabToggle->OnChanged.Connect(*this, [this](bool) { OpenColorTab({}); });
    }
    // Switched on after the handlers are connected, so that the change is heard and the first
    // palette is made.
    if (!colorTabs.empty() && colorTabs.front().TabToggle) colorTabs.front().TabToggle->SetOn(true);
    if (eyeLashToggle) eyeLashToggle->OnChanged.Connect(*this, [this](bool) { ShowEyeLashes(); });
    for (CustomiserGUITab& tab : tabs) {
        tab.TabToggle = tab.TabGraphic ? tab.TabGraphic->Get<Toggle>() : Ref<Toggle>();
        if (tab.TabToggle) tab.TabToggle->OnChanged.Connect(*this, [this](bool) { OpenTab({}); });
    }

    // The customizer is looked up afresh at each check, since it may appear later than this
    // screen; the player's look must also have arrived before it can be loaded.
    co_await Until([] {
        const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
        return customizer && customizer->IsReady() && customizer->HasPlayerLook();
    });
    _customizer = CharacterCustomizer::Instance();
    if (franchisee) {
        LoadBirthdayCharacter();
    } else {
        _customizer->StartAndLoadCustomPlayer();
    }
    // Runs alongside: it waits by itself for the dressing to finish and then sets the toggle.
    Start(AdjustEyeLashes());

    // A customizer that goes away also ends the wait; the set-up then stops, and IsSetUp stays
    // false.
    co_await Until([this] { return !_customizer || _customizer->IsFinished(); });
    if (!_customizer) co_return;
    TakeVendorPrize();

    // The marks are read before OpenTab, because MakeTab looks them up while it makes the buttons.
    HighlightNewItems();
    // Opens whichever tab is already on, whose toggle has not necessarily changed since it was
    // connected.
    OpenTab({});
    // The move started for a vendor prize still finds this animator: PlayAnimation first waits for
    // the end of the frame, and nothing between that call and this line waits.
    if (Avatar) avatarAnimation = Avatar->Find<Animator>(Include::Inactive);
    co_await Seconds(kSettleWait);

    StartPriceUpdate();
    // Facewear buttons must fit the headwear the avatar arrives in, not just headwear chosen
    // later.
    if (const ProductEntry headwear = _customizer->GetCurrentProduct(ProductType::Headwear)) ActivateButtons(headwear);
    setUp_ = true;
}

// Runs through the whole table for each type a tab lists, so items stand by type first and in
// table order within it. A product joins every tab that lists its type. Needs inventory to be set.
void CustomiserGUI::FillTabs() {
    const std::vector<ProductEntry>& products = ProductDatabase::Instance()->Entries();
    for (CustomiserGUITab& tab : tabs) {
        for (const ProductType type : tab.ProductType) {
            for (const ProductEntry& product : products) {
                if (!product || product.id->type != type) continue;
                const int idx = product.id->idx;
                CustomiserItem item{.product = product};
                item.owned = franchisee || inventory->IsOwned(idx);
                // Owning implies unlocked: an owned product counts as unlocked whatever the
                // inventory says of its lock. In the kiosk both flags are true for all products.
                item.unlocked = item.owned || inventory->IsUnlocked(idx);
                tab.AddItem(item);
            }
        }
    }
}

// Puts on the product that the vendor screen left in the settings, as a tap on its button would.
// The value -1 means there is none, and it is written back at the end so that the prize is put on
// once and not at each visit.
void CustomiserGUI::TakeVendorPrize() {
    StoredSettings& settings = StoredSettings::Current();
    const std::string key(VendorClient::kWearSetting);
    const int prize = settings.GetInt(key, -1);
    if (prize == -1) return;
    if (_audioManager) _audioManager->PlaySoundPushed("ClothesChanged");
    // Remembered as the last product put on, so a first tap on the same one makes no second sound.
    lastIdx = prize;
    if (const ProductEntry product = _customizer->ChangeWear(prize)) {
        if (product.id->type == ProductType::Pack) wornPack = prize;
        Start(PlayAnimation(std::string(EnumName(product.id->type))));
        ActivateButtons(product);
    }
    settings.SetInt(key, -1);
}

// Tabs

void CustomiserGUI::OpenTab(const Ref<Node>&) {
    if (!inventory) return;  // the toggles are heard before the set-up has the catalogue
    for (CustomiserGUITab& tab : tabs) {
        const bool on = tab.TabToggle && tab.TabToggle->IsOn;
        if (tab.Panel) tab.Panel->SetActive(on);
        // A tab that could not be made stays unready and is tried again the next time it is
        // opened.
        if (on && !tab.IsReady) MakeTab(tab);
    }
}

void CustomiserGUI::OpenColorTab(const Ref<Node>&) {
    for (CustomiserColorTab& tab : colorTabs) {
        const bool on = tab.TabToggle && tab.TabToggle->IsOn;
        if (tab.Panel) tab.Panel->SetActive(on);
        if (on && !tab.IsReady) MakeColorTab(tab);
    }
}

void CustomiserGUI::MakeTab(CustomiserGUITab& tab) {
    const Ref<Node> grid = tab.Grid();
    if (!grid || !itemTemplate) return DebugLogError("an item tab has no panel or no button to show its products with");
    // UnlockFacewearFor may have a tab made that is not on show, so the panel's state is kept here
    // and restored at the end.
    const bool wasActive = tab.Panel->IsActiveSelf();
    tab.Panel->SetActive(true);

    // A copy is sorted, which leaves the tab's own list in its order while buttons are added to
    // it.
    std::vector<CustomiserItem> items;
    for (const CustomiserGUITab::Entry& entry : tab.GetItems()) items.push_back(entry.item);
    if (!items.empty()) {
        // The first item decides for the whole tab: packs are ordered by group, with those lacking
        // data under 0, and other products by ownership.
        if (items.front().product.id->type == ProductType::Pack) {
            const auto groupOf = [](const CustomiserItem& item) {
                const Ref<ProductPack> pack = item.product.Data<ProductPack>();
                return pack ? pack->group : 0;
            };
            std::ranges::stable_sort(items, {}, groupOf);
        } else {
            // Owned first, then unlocked, then locked. The sort is stable, so products of equal
            // standing keep their table order.
            std::ranges::stable_sort(items, [](const CustomiserItem& a, const CustomiserItem& b) {
                if (a.owned != b.owned) return a.owned;
                return a.unlocked && !b.unlocked;
            });
        }
    }
    DebugLog(fmt::format("Items {}", items.size()));

    std::vector<int> groupsMade;
    int made = 0;
    for (const CustomiserItem& item : items) {
        const bool isPack = item.product.id->type == ProductType::Pack;
        // Locked wearables get no button at all, while locked packs are still shown. FillTabs
        // makes owned items unlocked, so the second test alone would decide.
        if (!isPack && !item.owned && !item.unlocked) continue;
        const int idx = item.product.id->idx;
        const Ref<Node> button = CopyUnder(itemTemplate, grid);
        // The lock is tested first because CheckNewItem uses the mark up; a locked pack leaves its
        // mark in place.
        const bool isNew = item.unlocked && CheckNewItem(idx);
        MakeItemButton(button, item.product, item.owned, !item.unlocked, isNew);
        // ChangeWear reads the product index back from this name, so it must stay a plain number.
        button->SetName(std::to_string(idx));
        if (const Ref<Button> control = button->Get<Button>()) {
            control->OnClick.Connect(*this, [this, button] { ChangeWear(button); });
        }
        // Ties the button to its item, by which UnlockFacewearFor and OwnBasketItems find it
        // later.
        tab.AddButton(item, button);
        ++made;

        if (isPack) {
            const Ref<ProductPack> pack = item.product.Data<ProductPack>();
            if (pack && ValidGroup(pack->group) && groupManager) {
                if (const Ref<CustomiserButton> face = button->Get<CustomiserButton>())
                    face->SetExtraIcon(groupManager->groups[pack->group].icon);
            }
            // Packs stand directly in the grid; the group and subgroup headings below are for
            // wearables.
            continue;
        }
        const Ref<ProductWearable> wearable = item.product.Data<ProductWearable>();
        const int group = wearable ? wearable->group : 0;
        const int subgroup = wearable ? wearable->subgroup : 0;
        // The slot may have been filled by another tab already, in which case that button is used.
        // Only groups made here go into groupsMade and are cleaned up at the end.
        if (ValidGroup(group) && !groupButtons[group]) {
            MakeGroupButton(grid, group, false, false);
            if (groupButtons[group]) groupsMade.push_back(group);
        }
        // A heading whose button could not be made is passed over: its members stand one level up.
        if (ValidSubgroup(subgroup)) {
            const bool locked = !item.owned && !item.unlocked;
            if (!subgroupButtons[subgroup]) {
                // A subgroup's own button is made in the grid and then put into its group like a
                // member, just once, when the first of its members turns up.
                MakeGroupButton(grid, subgroup, true, locked);
                if (subgroupButtons[subgroup])
                    AddButtonToGroup(subgroupButtons[subgroup]->containerButton, group, isNew, false);
            }
            if (subgroupButtons[subgroup]) {
                AddButtonToSubgroup(button, subgroup, locked, isNew);
                // The member now stands in its subgroup and must not be added to the group as
                // well.
                continue;
            }
        }
        AddButtonToGroup(button, group, isNew, false);
    }
    DebugLog(fmt::format("Actual Items {}", made));
    CleanupGroups(groupsMade);
    tab.IsReady = true;
    tab.Panel->SetActive(wasActive);
}

void CustomiserGUI::MakeColorTab(CustomiserColorTab& tab) {
    const Ref<Node> grid = tab.Grid();
    if (!grid || !colorTemplate)
        return DebugLogError("a colour tab has no panel or no swatch to show its colours with");
    for (const CustomiserColorChoice& choice : tab.Colors) {
        const Ref<Node> swatch = CopyUnder(colorTemplate, grid);
        if (swatch->ChildCount() > 0) {
            const Ref<Node> paint = swatch->Child(0);
            if (const Ref<Image> image = paint->Get<Image>()) image->Tint = choice.DisplayColor;
            // The swatch shows DisplayColor, but its child is named after MaterialColor, which is
            // the colour SetColor puts on the avatar. The swatch's own name below gives the
            // product type to paint.
            paint->SetName(HexColor::ColorToHex(choice.MaterialColor));
        }
        swatch->SetName(std::string(EnumName(tab.Type)));
        swatch->SetActive(true);
        if (const Ref<Button> control = swatch->Get<Button>()) {
            control->OnClick.Connect(*this, [this, swatch] { SetColor(swatch); });
        }
    }
    tab.IsReady = true;
}

// Styles a button from scratch for the given state, so it serves new buttons, slots of the buy
// window and products that have just been bought. Price panel and ribbon are switched both ways,
// since the button may have shown another state before.
void CustomiserGUI::MakeItemButton(const Ref<Node>& newItem, const ProductEntry& entry, bool owned, bool locked,
                                   bool isNew) {
    if (!newItem || !entry) {
        return DebugLogError("Make Item Button newItem is null: " +
                             (entry ? entry.go->Name() : std::string("entry is null")));
    }
    const Ref<CustomiserButton> face = newItem->Get<CustomiserButton>();
    if (!face) return DebugLogError("Make Item Button has no CustomiserButton on " + newItem->Name());
    const int idx = entry.id->idx;
    face->SetState(owned, locked);
    face->SetIcon(entry.data ? entry.data->icon : Asset<Texture>(), entry.id->type == ProductType::Pack);

    const Ref<StoreClient> store = StoreClient::Instance();
    // What costs nothing is worn as if owned: it shows no price and never goes in the basket.
    const bool priced = !owned && !locked && store && store->IsForSale(idx) && store->GetPrice(idx) > 0;
    // The retail price must be above zero because it is the divisor of the price drop below.
    const bool onSale = priced && store->IsDiscounted(idx) && store->GetRetailPrice(idx) > 0;
    if (face->counter) face->counter->SetActive(priced);
    if (face->amount && priced) {
        face->amount->Text = std::to_string(store->GetPrice(idx));
        face->amount->Tint = onSale ? kSalePrice : Color::White();
    }
    if (face->saleRibbon) face->saleRibbon->SetActive(onSale);
    if (face->priceDrop && onSale) {
        // A retail price of 200 and a discount price of 150 give 100 - 75 = 25, shown as "-25%".
        const double drop =
            100.0 - static_cast<double>(store->GetDiscountPrice(idx)) * 100.0 / store->GetRetailPrice(idx);
        face->priceDrop->Text = fmt::format("-{}%", static_cast<int>(std::nearbyint(drop)));
    }
    if (isNew) face->New();
}

// Newest items

void CustomiserGUI::HighlightNewItems() {
    // The setting holds product indexes split by semicolons. A piece counts only if all of it is a
    // number: "12;x7;30" gives 12 and 30, and an empty piece gives nothing.
    StoredSettings& settings = StoredSettings::Current();
    const std::string stored = settings.GetString(kNewestItems);
    size_t from = 0;
    while (from < stored.size()) {
        size_t to = stored.find(';', from);
        if (to == std::string::npos) to = stored.size();
        int idx = 0;
        const char* first = stored.data() + from;
        const char* last = stored.data() + to;
        if (const auto [end, error] = std::from_chars(first, last, idx); error == std::errc() && end == last)
            newItems.push_back(idx);
        from = to + 1;
    }
    // Emptied once read, so the marks last for this visit only.
    settings.SetString(kNewestItems, "");
}

// Answers true once for each time the product is listed, since the entry found is removed. A
// product in two tabs is therefore marked in the tab made first if it is listed once.
bool CustomiserGUI::CheckNewItem(int productIdx) {
    const auto found = std::ranges::find(newItems, productIdx);
    if (found == newItems.end()) return false;
    newItems.erase(found);
    return true;
}

}  // namespace hoplark
