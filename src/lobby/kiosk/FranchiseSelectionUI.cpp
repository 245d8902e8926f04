/*
 * Puts the park's name on the selection page and serves the page's buttons. One routine, started
 * in `OnStart`, waits for the locator and writes the label at most once. `StartQR` and
 * `StartLeaderBoard` open nothing themselves: they leave values in the stored settings. The
 * confirm, return and cancel methods just play their sound.
 */
#include "lobby/kiosk/FranchiseSelectionUI.h"

#include "core/audio/SoundPoolManager.h"
#include "core/kiosk/FranchiseController.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

void Play(const char* sound) {
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(sound);
}

}  // namespace

void FranchiseSelectionUI::Describe(Schema<FranchiseSelectionUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("hoplarkLocationName", &FranchiseSelectionUI::hoplarkLocationName)
        .Action("StartQR", &FranchiseSelectionUI::StartQR)
        .Action("StartLeaderBoard", &FranchiseSelectionUI::StartLeaderBoard)
        .Action("ButtonConfirm", &FranchiseSelectionUI::ButtonConfirm)
        .Action("ButtonReturn", &FranchiseSelectionUI::ButtonReturn)
        .Action("ButtonCancel", &FranchiseSelectionUI::ButtonCancel);
}

void FranchiseSelectionUI::OnStart() {
    Start(ShowParkName());
}

/// The locator may still be looking for the park when the page opens; the label keeps its own text meanwhile.
Routine FranchiseSelectionUI::ShowParkName() {
    // With no locator at this moment the routine ends for good and the label is left alone.
    if (!HoplarkLocalizer::Instance()) co_return;
    // The wait also ends when the locator goes away, which is why the instance is fetched and
    // tested again below.
    co_await Until([] { return !HoplarkLocalizer::Instance() || HoplarkLocalizer::Instance()->FoundLocalHoplark(); });
    const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance();
    if (!localizer || !hoplarkLocationName) co_return;
    const auto park = localizer->GetNearbyHoplark();
    // A park without a name must not blank the label.
    if (park && !park->name.empty()) hoplarkLocationName->Text = park->name;
}

void FranchiseSelectionUI::StartQR() {
    StoredSettings::Current().SetInt(kStartQrSetting, 1);
}

void FranchiseSelectionUI::StartLeaderBoard() {
    StoredSettings& settings = StoredSettings::Current();
    // All four settings are overwritten together, so no choice left from an earlier visit
    // survives.
    settings.SetInt(FranchiseController::kGameSetting, -1);
    settings.SetInt(FranchiseController::kDifficultySetting, 0);
    settings.SetInt(FranchiseController::kOrientationSetting, 0);
    settings.SetInt(FranchiseController::kDisplayTypeSetting, -1);
}

void FranchiseSelectionUI::ButtonConfirm() {
    Play("ButtonConfirm");
}

void FranchiseSelectionUI::ButtonReturn() {
    Play("ButtonReturn");
}

void FranchiseSelectionUI::ButtonCancel() {
    Play("ButtonCancel");
}

}  // namespace hoplark
