// What the dressing room does after its catalogue is built: dressing the avatar, colours, the basket of what is worn
// and not owned, buying it, leaving, the birthday character of the kiosk and the zoomed view.
#include <charconv>

#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/screen/CustomiserButton.h"
#include "avatar/screen/CustomiserGUI.h"
#include "backend/ProfileClient.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "core/text/HexColor.h"
#include "economy/inventory/Inventory.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "economy/store/StoreClient.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/EnumNames.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr int kPriceFrames = 5;          ///< ends of frame that the price update waits, for the dressing to settle
constexpr float kBuyingCooldown = 0.5f;  ///< seconds after a purchase before another can be confirmed
constexpr int kFadeSteps = 15;           ///< of the zoomed view's fades
constexpr float kFadeStep = 0.01f;       ///< seconds
constexpr float kZoomSettle = 0.4f;      ///< seconds
constexpr int kFlashSteps = 100;         ///< of the name field's flash
constexpr float kFlashStep = 0.025f;     ///< seconds
// Must stay longer than kFlashStep, so that a flash still running wakes and sees newcolor before
// the new one clears it.
constexpr float kFlashRestart = 0.05f;   ///< seconds
const Color kFlashRed{1, 0.2f, 0.2f, 1};
constexpr std::string_view kHide = "Hide";

// Takes the name only if all of it is a number that fits an int: "42" gives 42, while "42a", an
// empty name or an overflowing number gives nothing. A minus sign is accepted.
std::optional<int> IndexIn(const std::string& name) {
    int idx = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), idx);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return idx;
}

// The panels and the button bar share this one switch: true sends them away, false brings them in.
void Hide(const Ref<Animator>& animator, bool hide) {
    if (animator) animator->SetBool(kHide, hide);
}

/// A panel of the buy window may word itself for one product ("One") and for more ("Many").
void WordFor(const Ref<Node>& panel, int products) {
    if (!panel) return;
    if (const Ref<Node> one = panel->At("One")) one->SetActive(products == 1);
    if (const Ref<Node> many = panel->At("Many")) many->SetActive(products != 1);
}

}  // namespace

// Dressing

void CustomiserGUI::ChangeWear(const Ref<Node>& trans) {
    // The product index is the button's name, as MakeTab set it. A node with any other name
    // changes nothing on the avatar, though the price is still worked out anew.
    if (const std::optional<int> idx = trans ? IndexIn(trans->Name()) : std::nullopt; idx && _customizer) {
        // Only the sound depends on this test; the customizer is told of every tap. Tapping 12, 12
        // and 7 gives a sound, silence and a sound.
        if (*idx != lastIdx) {
            if (_audioManager) _audioManager->PlaySoundPushed("ClothesChanged");
            lastIdx = *idx;
        }
        if (const ProductEntry product = _customizer->ChangeWear(*idx)) {
            // Taps on single pieces leave this as it is. SellWornPack checks for itself whether
            // the whole set is still on.
            if (product.id->type == ProductType::Pack) wornPack = *idx;
            Start(PlayAnimation(std::string(EnumName(product.id->type))));
            ActivateButtons(product);
        }
    }
    // The total is not worked out here but some frames later, once the customizer has had time to
    // change the look.
    StartPriceUpdate();
}

// Plays the move named after the product's type, if the avatar's animator has a parameter of that
// name.
Routine CustomiserGUI::PlayAnimation(std::string name) {
    co_await EndOfFrame();
    if (!avatarAnimation || !avatarAnimation->HasParameter(name)) co_return;
    // A move starts only from an idle state. A tap during another move is dropped rather than
    // queued up.
    if (avatarAnimation->CurrentState(0).IsTag("Idle")) avatarAnimation->SetTrigger(name);
}

// Headwear decides which facewear can be tapped, so only headwear matters here, alone or as a
// piece of a pack. Other types return without effect.
void CustomiserGUI::ActivateButtons(const ProductEntry& product) {
    if (!product) return;
    if (product.id->type == ProductType::Headwear) return UnlockFacewearFor(product);
    if (product.id->type != ProductType::Pack) return;
    if (const Ref<ProductPack> pack = product.Data<ProductPack>()) {
        for (const Ref<Node>& item : pack->products) {
            const ProductEntry inPack = ProductDatabase::GetBySceneObject(item);
            // Packs inside a pack are passed over, which keeps this recursion one level deep even
            // if a pack lists itself.
            if (inPack && inPack.id->type != ProductType::Pack) ActivateButtons(inPack);
        }
    }
}

void CustomiserGUI::UnlockFacewearFor(const ProductEntry& headwear) {
    for (CustomiserGUITab& tab : tabs) {
        // The facewear tab is known by its first type, and the search ends with the first such
        // tab.
        if (tab.ProductType.empty() || tab.ProductType.front() != ProductType::Facewear) continue;
        // There are no buttons to switch until the tab is made, and the player may not have opened
        // it yet. Left for later, it would come up without regard to the headwear.
        if (!tab.IsReady) MakeTab(tab);
        for (const CustomiserGUITab::Entry& entry : tab.GetItems()) {
            // Items without a button are skipped, and locked ones keep the state that
            // MakeItemButton gave them. The rest are switched both ways, so facewear barred by one
            // hat comes back with the next.
            if (!entry.button || !(entry.item.owned || entry.item.unlocked)) continue;
            if (const Ref<Button> control = entry.button->Get<Button>())
                control->Interactable = CharacterCustomizer::FacewearAllowed(headwear, entry.item.product);
        }
        return;
    }
}

void CustomiserGUI::SetColor(const Ref<Node>& colorBtn) {
    if (!colorBtn || colorBtn->ChildCount() == 0 || !_customizer) return;
    // Undoes the naming in MakeColorTab: the swatch is named after the product type and its first
    // child after the colour in hex.
    const std::optional<ProductType> type = EnumFromName<ProductType>(colorBtn->Name());
    if (!type) return DebugLogError("a colour swatch names no product type: " + colorBtn->Name());
    try {
        _customizer->SetColor(HexColor::HexToColor(colorBtn->Child(0)->Name()), *type);
    } catch (const std::invalid_argument&) {
        // A name that cannot be read as a colour is logged, and the avatar keeps the colour it
        // has.
        DebugLogError("a colour swatch holds no colour: " + colorBtn->Child(0)->Name());
    }
}

void CustomiserGUI::ShowEyeLashes() {
    if (_customizer && eyeLashToggle) _customizer->SetEyelashes(eyeLashToggle->IsOn);
}

Routine CustomiserGUI::AdjustEyeLashes() {
    co_await Until([this] { return !_customizer || _customizer->IsFinished(); });
    // Set silently, because an ordinary change would call ShowEyeLashes and send the value
    // straight back to the customizer.
    if (_customizer && eyeLashToggle) eyeLashToggle->SetOnSilently(_customizer->GetEyelashes());
}

void CustomiserGUI::UpdateStats() {
    if (!playerStats || !_customizer) return;
    const Vec2 boost = _customizer->GetCurrentStatBoost();
    const bool shown = boost.x != 0 || boost.y != 0;
    playerStats->SetActive(shown);
    if (!shown) return;
    const auto height = [this](const Ref<UiRect>& bar, float points) {
        // A boost of 2 points with the default imageHeight of 260 makes a bar 520 units high.
        if (bar) bar->Size.y = points * static_cast<float>(imageHeight);
    };
    // The boost holds defense in x and speed in y.
    height(speed, boost.y);
    height(defense, boost.x);
}

// The basket

void CustomiserGUI::CheckBasket() {
    // Worked out anew each time from what is worn. In the kiosk, or without a customizer,
    // inventory or store, it stays empty, and CheckOut then leaves without a purchase.
    basket.clear();
    const Ref<StoreClient> store = StoreClient::Instance();
    if (!franchisee && _customizer && inventory && store) {
        // Eyes are never paid for, and neither is what costs nothing, such as a new player's own clothes.
        const auto add = [&](const ProductEntry& product) {
            const int idx = product ? product.id->idx : 0;
            if (product && !inventory->IsOwned(idx) && store->GetPrice(idx) > 0) basket.push_back(product);
        };
        const ProductEntry headwear = _customizer->GetCurrentProduct(ProductType::Headwear);
        add(_customizer->GetCurrentProduct(ProductType::Bodywear));
        add(headwear);
        for (const ProductEntry& face : _customizer->GetCurrentFaceProducts()) {
            // Facewear that the current headwear rules out is not charged for, even though the
            // customizer still lists it.
            if (face && CharacterCustomizer::FacewearAllowed(headwear, face)) add(face);
        }
        // Comes last, because it compares the set's price with the pieces already in the basket.
        SellWornPack();
    }
    UpdateStats();
}

// Puts the pack in the basket in place of its pieces if that is cheaper for the player; otherwise
// the basket is left as it is.
void CustomiserGUI::SellWornPack() {
    // A set's pieces cost more one by one than the set does, whose price its button shows.
    const Ref<StoreClient> store = StoreClient::Instance();
    const ProductEntry pack = ProductDatabase::Instance()->GetByIdx(wornPack);
    const Ref<ProductPack> pieces = pack.Data<ProductPack>();
    // A set that is owned or still locked is not sold, and neither is an index that belongs to no
    // pack.
    if (!pieces || inventory->IsOwned(wornPack) || !inventory->IsUnlocked(wornPack)) return;
    // The current product of a type is only one, but several face products can be worn at once, so
    // those are searched too.
    const auto worn = [this](const ProductEntry& piece) {
        const auto faces = _customizer->GetCurrentFaceProducts();
        return piece == _customizer->GetCurrentProduct(piece.id->type) || std::ranges::count(faces, piece) > 0;
    };
    int separately = 0;
    for (const Ref<Node>& item : pieces->products) {
        const ProductEntry piece = ProductDatabase::GetBySceneObject(item);
        // One piece taken off, or one that the table does not know, is enough to keep the pieces
        // priced singly.
        if (!piece || !worn(piece)) return;
        // Only pieces still to be paid for count. With pieces at 300 and 200 and a set at 450, the
        // set replaces them, as 500 is more than 450. If the 200 piece is already owned, 300 is
        // left and the basket stays as it is.
        if (std::ranges::count(basket, piece) > 0) separately += store->GetPrice(piece.id->idx);
    }
    if (separately <= store->GetPrice(wornPack)) return;
    std::erase_if(basket, [&](const ProductEntry& entry) {
        return std::ranges::any_of(
            pieces->products, [&](const Ref<Node>& item) { return ProductDatabase::GetBySceneObject(item) == entry; });
    });
    // Goes in front, so it takes the first slot of the buy window.
    basket.insert(basket.begin(), pack);
}

// Adds up the store's current prices. Without a store each entry counts as 0.
int CustomiserGUI::CalculateBasket() const {
    const Ref<StoreClient> store = StoreClient::Instance();
    int total = 0;
    for (const ProductEntry& entry : basket) {
        const int price = store ? store->GetPrice(entry.id->idx) : 0;
        DebugLog(fmt::format("{}:{}", entry.go->Name(), price));
        total += price;
    }
    return total;
}

// Each change starts a routine of its own. Several may be waiting at once, and since each works
// from the look at the time it ends, the last one leaves the right total on screen.
Routine CustomiserGUI::UpdatePrice() {
    for (int i = 0; i < kPriceFrames; ++i) co_await EndOfFrame();
    CheckBasket();
    const int total = CalculateBasket();
    if (larkbuckPrice) {
        if (const Ref<Node> text = larkbuckPrice->At("Text")) {
            if (const Ref<Label> label = text->Find<Label>(Include::Inactive)) label->Text = std::to_string(total);
        }
        larkbuckPrice->SetActive(total > 0);
    }
    if (confirmButton) {
        // The same button reads "OK" when there is nothing to pay and "BUY" otherwise.
        if (const Ref<Node> ok = confirmButton->At("OK")) ok->SetActive(total == 0);
        if (const Ref<Node> buy = confirmButton->At("BUY")) buy->SetActive(total > 0);
    }
}

void CustomiserGUI::CheckOut() {
    CloseSubgroup();
    // Worked out again here because an UpdatePrice may still be waiting, which would leave the
    // basket behind the last tap.
    CheckBasket();
    if (basket.empty()) return SaveAndQuit();
    ShowBuyWindow();
}

// Fills one slot per basket entry, switches off the slots left over, and then shows either the
// purchase panel or the one for too few LarkBucks.
void CustomiserGUI::ShowBuyWindow() {
    const int n = static_cast<int>(basket.size());
    if (n > static_cast<int>(buyItems.size()))
        DebugLogError(fmt::format("the buy window shows {} of {} products, and sells only those", buyItems.size(), n));
    const bool small = n > kBuySlotsAtFullSize;
    const float step = small ? -kSmallSlotStep : -kSlotStep;
    for (int i = 0; i < static_cast<int>(buyItems.size()); ++i) {
        const Ref<CustomiserButton>& slot = buyItems[i];
        if (!slot) continue;
        Node& node = slot->Owner();
        if (i >= n) {
            node.SetActive(false);
            continue;
        }
        // Basket entries are neither owned nor locked, so the slot shows price and sale like the
        // product's button in the tab.
        MakeItemButton(&node, basket[i], false, false, false);
        node.SetLocalScale(Vec3(small ? kSmallSlotScale : 1));
        // Centres the row on 0. Two products stand at -175 and 175; five, at the small step of
        // 125, stand at -500, -250, 0, 250 and 500.
        if (const Ref<UiRect> rect = node.Get<UiRect>())
            rect->SetOffset({step * static_cast<float>(n - 1 - 2 * i), rect->Offset.y});
        node.SetActive(true);
    }
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    // Without a profile the balance is unknown and counts as too low.
    const bool enough = profile && profile->Varoint().LarkBucks >= CalculateBasket();
    if (insufficientBuy) insufficientBuy->SetActive(!enough);
    if (confirmBuy) confirmBuy->SetActive(enough);
    WordFor(insufficientBuy, n);
    WordFor(confirmBuy, n);
    Hide(buyWindow, false);
}

void CustomiserGUI::CancelBuy() {
    Hide(buyWindow, true);
}

void CustomiserGUI::ConfirmBuy() {
    if (buying) return;
    // Set before the routine starts, so a second tap cannot buy the same basket twice.
    // BuyBasketItems clears it after its cooldown.
    buying = true;
    Start(BuyBasketItems());
}

// Asks the inventory for each product, gives the purchases a few frames to go through, closes the
// window, restyles what was bought and works out the price again.
Routine CustomiserGUI::BuyBasketItems() {
    // Only what the window shows is bought.
    const size_t shown = std::min(basket.size(), buyItems.size());
    if (inventory) {
        for (size_t i = 0; i < shown; ++i) inventory->Buy(basket[i].id->idx);
    }
    co_await EndOfFrame();
    // Each product not yet owned is given one more frame and no longer, so a refused purchase
    // cannot hold the window open. The basket's size is checked again at each step, as a price
    // update may rebuild it during these waits.
    for (size_t i = 0; i < shown && i < basket.size(); ++i) {
        if (inventory && !inventory->IsOwned(basket[i].id->idx)) co_await EndOfFrame();
    }
    if (_audioManager) _audioManager->PlaySoundPushed("ButtonPlus");
    Hide(buyWindow, true);
    // Must come before the price update, which rebuilds the basket without the products now owned
    // and would leave nothing here to restyle.
    OwnBasketItems();
    StartPriceUpdate();
    co_await Seconds(kBuyingCooldown);
    buying = false;
}

void CustomiserGUI::OwnBasketItems() {
    // Every product that the inventory really bought is shown as owned, in every tab that lists it; a refused one
    // keeps its price.
    if (!inventory) return;
    // A set bought brings its pieces, which are restyled with it.
    std::vector<ProductEntry> bought;
    for (const ProductEntry& entry : basket) {
        if (!inventory->IsOwned(entry.id->idx)) continue;
        bought.push_back(entry);
        if (const Ref<ProductPack> pack = entry.Data<ProductPack>()) {
            for (const Ref<Node>& item : pack->products) {
                if (const ProductEntry piece = ProductDatabase::GetBySceneObject(item)) bought.push_back(piece);
            }
        }
    }
    for (const ProductEntry& entry : bought) {
        for (const CustomiserGUITab& tab : tabs) {
            // A tab with no button for the product is passed over.
            if (const Ref<Node> button = tab.GetButton(entry.id->idx))
                MakeItemButton(button, entry, true, false, false);
        }
    }
}

// Leaving

void CustomiserGUI::SaveAndQuit() {
    if (franchisee) {
        // A birthday character needs a name. Without one the field flashes and the screen stays
        // open, with nothing saved.
        if (!nameInputField || nameInputField->Text.empty()) {
            Start(HighLightInputField());
            return;
        }
        SaveBirthdayCharacter();
    } else if (_customizer) {
        _customizer->StopCustomPlayer(true);
    }
    if (avatarAnimation && avatarAnimation->HasState("CustomGoodReact01")) avatarAnimation->Play("CustomGoodReact01");
    QuitScene();
}

// The common way out, whether the look was saved or dropped: the panels slide off while the fade
// leads to the next scene, which for the kiosk is its own selection scene.
void CustomiserGUI::QuitScene() {
    Hide(buttons, true);
    Hide(window, true);
    if (sceneFade) sceneFade->StartFadeIn(franchisee ? "FranchiseSelectionScene" : "Lobby");
    if (playerStats) playerStats->SetActive(false);
}

void CustomiserGUI::StopCustomization() {
    // The look is put back before the custom player is stopped.
    RevertChanges();
    if (_customizer) _customizer->StopCustomPlayer(false);
    QuitScene();
    StartPriceUpdate();
}

void CustomiserGUI::RevertChanges() {
    CloseSubgroup();
    if (franchisee) {
        // The kiosk goes back to the birthday look last stored in the settings, while the player's
        // own look is put back by the customizer.
        LoadBirthdayCharacter();
    } else if (_customizer) {
        _customizer->RevertChangesCustomPlayer();
    }
    // The look put back may differ in its lashes, so the toggle has to follow it.
    Start(AdjustEyeLashes());
    StartPriceUpdate();
}

// The kiosk's birthday character

void CustomiserGUI::LoadBirthdayCharacter() {
    if (!_customizer) return;
    const std::string xml = StoredSettings::Current().GetString("CurrentBirthday");
    // With no birthday look stored yet, the customizer starts without one being handed to it.
    if (xml.empty()) return _customizer->StartAndLoadCustomPlayer();
    CustomizationSet look;
    look.FromXML(xml);
    _customizer->StartAndLoadCustomPlayer(&look);
}

void CustomiserGUI::SaveBirthdayCharacter() {
    if (!_customizer) return;
    StoredSettings& settings = StoredSettings::Current();
    // The look is taken while the custom player is still running, and only then is that player
    // stopped. LoadBirthdayCharacter reads this setting, and SetUp reads the name stored below.
    settings.SetString("CurrentBirthday", _customizer->SaveCustomization(true));
    _customizer->StopCustomPlayer(false);
    settings.SetString("CurrentBirthdayName", nameInputField ? nameInputField->Text : "");
}

Routine CustomiserGUI::HighLightInputField() {
    if (!nameInputField) co_return;
    // A flash that is still running stops at the next step and this one starts again from red. Every flash fades to
    // white, the field's resting colour, never to the colour it happened to have when the flash began: that could be
    // the red of an earlier one.
    newcolor = true;
    const Ref<Image> field = nameInputField->Owner().Get<Image>();
    co_await Seconds(kFlashRestart);
    newcolor = false;
    for (int i = 0; i < kFlashSteps; ++i) {
        if (newcolor || !field) co_return;
        // Starts at full red, and halfway, at step 50, green and blue have risen from 0.2 to 0.6.
        // The 100 steps of 0.025 seconds take about 2.5 seconds.
        field->Tint = Lerp(kFlashRed, Color::White(), static_cast<float>(i) / kFlashSteps);
        co_await Seconds(kFlashStep);
    }
    // The last step of the loop reaches only 99 hundredths of the way, so pure white is set here.
    if (field) field->Tint = Color::White();
}

// The zoomed view

void CustomiserGUI::ZoomIn() {
    // ZoomIn and ZoomOut share this flag, so a tap on either during a fade is ignored and the two
    // never work on the same groups at once.
    if (zooming) return;
    zooming = true;
    Start(Zoom(true));
}

void CustomiserGUI::ZoomOut() {
    if (zooming) return;
    zooming = true;
    Start(Zoom(false));
}

Routine CustomiserGUI::Zoom(bool in) {
    if (const Ref<Camera> camera = Camera::Main()) {
        if (const Ref<Animator> animator = camera->Owner().Get<Animator>()) animator->SetBool("Zoom", in);
    }
    // Steps run from 1 to 15, so a group going out ends at exactly 0 and one coming in at exactly
    // 1.
    const auto fade = [](const Ref<UiGroup>& group, int step, bool up) {
        if (group)
            group->Opacity = up ? static_cast<float>(step) / kFadeSteps : 1 - static_cast<float>(step) / kFadeSteps;
    };
    const auto lock = [](const Ref<UiGroup>& group, bool on) {
        if (group) group->Interactable = group->BlocksTouches = on;
    };
    // On the way out the share controls are locked before they fade, so they cannot be tapped
    // while vanishing.
    if (!in) lock(shareGroup, false);
    const Ref<UiGroup> first = in ? hideGroup : shareGroup;
    const Ref<UiGroup> second = in ? shareGroup : hideGroup;
    // The fades run one after the other, about 0.15 seconds each: the old controls are gone before
    // the new ones appear.
    for (int step = 1; step <= kFadeSteps; ++step) {
        fade(first, step, false);
        co_await Seconds(kFadeStep);
    }
    for (int step = 1; step <= kFadeSteps; ++step) {
        fade(second, step, true);
        co_await Seconds(kFadeStep);
    }
    if (in) {
        // The share controls take touches only once they are fully visible. The pause that follows
        // keeps zooming set a little longer, so ZoomOut cannot start at once.
        lock(shareGroup, true);
        co_await Seconds(kZoomSettle);
    }
    zooming = false;
}

}  // namespace hoplark
