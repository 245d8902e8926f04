/*
 * Runs the mannequin through routines. StartUp gathers the looks, puts on the first one and starts
 * the repetition; each tick starts ChangeLook, which waits on the animator and the customizer in
 * turn. The switching flag lets one change run at a time, and a change asked for meanwhile is
 * dropped, not queued. StartShop and StopShop only stop and restart the repetition, so a change
 * already under way still finishes.
 */
#include "lobby/shop/LobbyShop.h"

#include <functional>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "economy/prizes/VendorClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/flow/UILogic.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

void PlaySound(const char* sound) {
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed(sound);
}

void SetLayerBelow(Node& node, int layer) {
    node.SetLayer(layer);
    for (const Ref<Node>& child : node.Children()) SetLayerBelow(*child, layer);
}

}  // namespace

void LobbyShop::Describe(Schema<LobbyShop>& type) {
    type.Base<DebugBehaviour>()
        .Field("characterRoot", &LobbyShop::characterRoot)
        .Field("uiLogic", &LobbyShop::uiLogic)
        .Action("StartShop", &LobbyShop::StartShop)
        .Action("StopShop", &LobbyShop::StopShop)
        .Action("SwitchCharacterNext", &LobbyShop::SwitchCharacterNext)
        .Action("SwitchCharacter", &LobbyShop::SwitchCharacter)
        .Action("UpdateWearableLayers", &LobbyShop::UpdateWearableLayers)
        .Action("Buy", &LobbyShop::Buy);
}

Routine LobbyShop::StartUp() {
    animator_ = Owner().Get<Animator>();
    co_await NextFrame();
    if (const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance()) {
        // The reference is tested within the wait, since the customizer can go away while the
        // routine sleeps; the wait then ends and the routine gives up.
        co_await Until([&] { return !customizer || customizer->IsReady(); });
        if (!customizer) co_return;
        customizations.clear();
        // The vendor's outfits, found only where a scene carries the vendor.
        if (const Ref<VendorClient> vendor = Scenes::Find<VendorClient>()) {
            co_await Until([&] { return !vendor || vendor->IsReady(); });
            if (!vendor || !customizer) co_return;
            for (const int productIdx : vendor->GetPrizes())
                customizations.push_back(customizer->MakeCustomizationSetFromPack(productIdx));
        } else {
            customizations.push_back(customizer->GetDefaultCustomization());
        }
    }
    co_await NextFrame();
    // Without a customizer, or with a vendor that has no prizes, the list is empty and no
    // repetition starts.
    if (customizations.empty()) {
        Start(ShowDefaultLook());
        co_return;
    }
    // A step of 0 puts on the look at the current index, without resetting the figure first.
    Start(ChangeLook(0, false));
    Repeat();
}

Routine LobbyShop::ShowDefaultLook() {
    // The stand begins hidden, so a vendor without prizes, or a scene without a customizer, would leave it empty.
    if (Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance(); customizer && characterRoot) {
        CustomizationSet look = customizer->GetDefaultCustomization();
        customizer->RequestCustomization(look, characterRoot);
        co_await Until([&] { return !customizer || customizer->IsFinished(); });
        UpdateWearableLayers();
    }
    if (animator_) animator_->SetBool("Hide", false);
}

void LobbyShop::Repeat() {
    // A running repetition goes first, or the changes would double up.
    repetition_.Stop();
    repetition_ = CallEvery(kSwitchPeriod, kSwitchPeriod, [this] { SwitchCharacterNext(); });
}

void LobbyShop::StartShop() {
    repetition_.Stop();
    PlaySound("LobbyShopStart");
}

void LobbyShop::StopShop() {
    Repeat();
    PlaySound("LobbyShopStop");
}

void LobbyShop::SwitchCharacterNext() {
    Start(ChangeLook(1, true));
}

void LobbyShop::SwitchCharacter(int dir) {
    // Needs the animator in its Ready state, unlike SwitchCharacterNext, which ChangeLook alone
    // holds back.
    if (animator_ && animator_->CurrentState(0).IsTag("Ready")) Start(ChangeLook(dir, true));
}

Routine LobbyShop::ChangeLook(int dir, bool resetChanges) {
    // Without looks to go through, the mannequin keeps the one it has.
    if (switching || customizations.empty()) co_return;
    switching = true;
    if (animator_) animator_->SetBool("Hide", true);
    // The figure is dressed only after the animator has reached its Idle state, so the change of
    // clothes happens while it is hidden.
    co_await Until([&] { return !animator_ || animator_->CurrentState(0).IsTag("Idle"); });
    co_await Seconds(kSettleDelay);
    const int n = static_cast<int>(customizations.size());
    // The second remainder keeps the index in range for negative steps: with 3 looks, going from 0
    // by -1 gives -1 and then 2.
    at = ((at + dir) % n + n) % n;

    Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    co_await Until([&] { return !customizer || customizer->IsReady(); });
    if (customizer && characterRoot) {
        if (resetChanges) customizer->ResetCharacter(characterRoot);
        customizer->RequestCustomization(customizations[at], characterRoot);
    }
    co_await Until([&] { return !customizer || customizer->IsFinished(); });
    co_await Seconds(kSettleDelay);
    // Must come after the customizer has finished, because items added later would not get the
    // layer.
    UpdateWearableLayers();
    if (animator_) animator_->SetBool("Hide", false);
    // The flag is cleared only here, at the end of the path that sets it; an early exit added in
    // between would block every later change.
    switching = false;
}

void LobbyShop::UpdateWearableLayers() {
    SetLayerBelow(Owner(), Owner().Layer());
}

void LobbyShop::Buy() {
    Log::Error("Deprecated");
}

}  // namespace hoplark
