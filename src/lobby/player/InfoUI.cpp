/*
 * Fills the player's panel from the dialogue globals (the name), the experience display (the level
 * figures) and CharacterCustomizer (the outfit bonus and the avatar). OnEnable starts separate
 * routines, so the name need not wait for the slower dressing. Fill waits for its sources in turn
 * and sets done only at its end. RewardNewXP works apart from this: it shows a gain on the overlay
 * and renews the figures once that hides.
 */
#include "lobby/player/InfoUI.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "minigame/locker/ExperienceGUI.h"

namespace hoplark {

using namespace LobbyGlobals;

void InfoUI::Describe(Schema<InfoUI>& type) {
    type.Field("playerName", &InfoUI::playerName)
        .Field("levelText", &InfoUI::levelText)
        .Field("xpText", &InfoUI::xpText)
        .Field("xpBar", &InfoUI::xpBar)
        .Field("playerStats", &InfoUI::playerStats)
        .Field("speedBar", &InfoUI::speedBar)
        .Field("powerBar", &InfoUI::powerBar)
        .Field("barHeight", &InfoUI::barHeight)
        .Field("expUI", &InfoUI::expUI)
        .Field("overlayExp", &InfoUI::overlayExp)
        .Field("avatar", &InfoUI::avatar)
        .Action("UpdateStats", &InfoUI::UpdateStats)
        .Action("UpdateExp", &InfoUI::UpdateExp)
        .Action("RewardNewXP", &InfoUI::RewardNewXP);
}

void InfoUI::OnEnable() {
    Start(ShowName());
    // Fill leaves early when there is no customizer. As done then stays false, the next opening
    // tries again.
    if (!done) Start(Fill());
}

Routine InfoUI::ShowName() {
    co_await Until([] { return DialogueSystem::ready(); });
    if (playerName) playerName->Text = DialogueSystem::GetGlobalString(kPlayerName);
}

Routine InfoUI::Fill() {
    co_await Until([this] { return !expUI || expUI->IsReady(); });
    UpdateExp();
    if (!CharacterCustomizer::Instance()) co_return;
    UpdateStats();
    // The shared customizer is looked up anew at each check, since it may go away during the wait.
    // Its absence ends the wait too, hence the test that follows.
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsReady(); });
    Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) co_return;
    if (avatar) customizer->RequestCustomization(customizer->playerCustomization, avatar);
    co_await EndOfFrame();
    co_await Until([] { return !CharacterCustomizer::Instance() || CharacterCustomizer::Instance()->IsFinished(); });
    co_await Seconds(kSettleSeconds);
    // Comes after the dressing, because the layer is given only to renderers that exist at this
    // moment.
    UpdateWearableLayers();
    done = true;
}

void InfoUI::UpdateStats() {
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) return;
    const Vec2 bonus = customizer->GetPlayerStatBoost();  // x power, y speed
    if (playerStats) playerStats->SetActive(bonus != Vec2(0));
    if (bonus == Vec2(0)) return;
    // The bonus is a share of the full bar: 0.5 with a barHeight of 52 gives 26 units.
    if (speedBar) speedBar->Size.y = bonus.y * static_cast<float>(barHeight);
    if (powerBar) powerBar->Size.y = bonus.x * static_cast<float>(barHeight);
}

void InfoUI::UpdateExp() {
    if (!expUI) return;
    // These figures are copied from what the experience display shows, so that display has to be
    // up to date before this runs.
    if (levelText && expUI->levelNrText) levelText->Text = expUI->levelNrText->Text;
    if (xpText) xpText->Text = std::to_string(expUI->GetRemainingXP());
    if (xpBar && expUI->expBar) xpBar->FillAmount = expUI->expBar->FillAmount;
}

void InfoUI::UpdateWearableLayers() {
    for (const Ref<MeshRenderer>& renderer : Owner().FindAll<MeshRenderer>(Include::Inactive))
        renderer->Owner().SetLayer(Owner().Layer());
}

void InfoUI::RewardNewXP(int expAmount) {
    if (expAmount <= 0 || !overlayExp) return;
    const Ref<Animator> overlay = overlayExp->Owner().Get<Animator>();
    // Has to be false before the routine below starts to wait, or a true left from the last
    // showing would end the wait at once.
    if (overlay) overlay->SetBool("Hide", false);
    overlayExp->UpdateExp(expAmount);
    if (overlay) overlayExp->Start(RefreshAfterOverlay(*this, overlay));
}

Routine InfoUI::RefreshAfterOverlay(Ref<InfoUI> panel, Ref<Animator> overlay) {
    co_await Until([&] { return !overlay || overlay->GetBool("Hide"); });
    // The panel may have been destroyed during the wait.
    if (!panel) co_return;
    if (panel->expUI) panel->expUI->UpdateUI();
    panel->UpdateExp();
}

}  // namespace hoplark
