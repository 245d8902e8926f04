/*
 * Offers the game picker unless a pick is already stored, and carries a new pick over to the
 * tutorial scene. OnCreate chooses between the two, while a routine begun in OnStart fetches the
 * player's name variable once the profile client is ready. SetGame writes that variable and the
 * stored setting, then starts the fade. An empty name leads to Highlight instead, whose
 * overlapping runs settle through newcolor which of them goes on.
 */
#include "lobby/demo/DemoLoader.h"

#include "backend/ProfileClient.h"
#include "backend/variables/ProfileVariable.h"
#include "core/demo/DemoController.h"
#include "core/scenes/SceneFade.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/Log.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr Color kFlashRed{1, 0.2f, 0.2f, 1};

}  // namespace

void DemoLoader::Describe(Schema<DemoLoader>& type) {
    type.Base<DebugBehaviour>()
        .Field("canvas", &DemoLoader::canvas)
        .Field("inputField", &DemoLoader::inputField)
        .Field("nameHint", &DemoLoader::nameHint)
        .Field("sceneFade", &DemoLoader::sceneFade)
        .Action("SetGame", &DemoLoader::SetGame);
}

void DemoLoader::OnCreate() {
    if (!StoredSettings::Current().GetString(DemoController::kPickedGameSetting, "").empty()) {
        Scenes::Load(kTutorialScene);
        return;
    }
    if (canvas) canvas->SetActive(true);
}

void DemoLoader::OnStart() {
    Start(TakePlayerName());
}

Routine DemoLoader::TakePlayerName() {
    co_await Until([] { return ProfileClient::Instance() && ProfileClient::Instance()->ReadyForAction(); });
    if (playerName) co_return;
    playerName = ProfileClient::Instance()->AccessVariable("PlayerName", "");
    Log::Info("DemoLoader : the player is called \"{}\"", playerName->asString());
}

void DemoLoader::OnFrame() {
    // A demo device stands in one park: the first park that it finds becomes its players' home.
    const Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance();
    // An existing home park ends the check here, so this code does not replace one.
    if (!parks || parks->HasHomeBase() || !parks->localized || !parks->FoundLocalHoplark()) return;
    Log::Info("Setting Homebase");
    parks->SetCurrentHoplarkHomeBase();
}

void DemoLoader::SetGame(std::string sceneName) {
    if (!inputField || inputField->Text.empty()) {
        if (nameHint) nameHint->Open();
        Start(Highlight());
        return;
    }
    // The name and the game share one variable: "Sam" with the scene "Zoveze" is kept as
    // "Sam_Zoveze".
    if (playerName) playerName->SetString(inputField->Text + "_" + sceneName);
    // This is the setting that OnCreate tests, so the next start goes straight to the tutorial.
    StoredSettings::Current().SetString(DemoController::kPickedGameSetting, sceneName);
    if (sceneFade) sceneFade->StartFadeIn(kTutorialScene);
}

Routine DemoLoader::Highlight() {
    const Ref<Image> field = inputField ? inputField->Owner().Get<Image>() : Ref<Image>{};
    if (!field) co_return;
    // Raised for 0.05 s, twice the 0.025 s step, so an older run that is fading wakes while it is
    // up and stops.
    newcolor = true;
    co_await Seconds(kFlashHold);
    newcolor = false;
    for (int step = 0; step < kFlashSteps; ++step) {
        if (newcolor || !field) co_return;
        // Step 0 gives kFlashRed and step 50 the tint halfway to white; the cast keeps the
        // division from truncating to 0. The 100 steps take about 2.5 s.
        field->Tint = Lerp(kFlashRed, Color::White(), static_cast<float>(step) / kFlashSteps);
        co_await Seconds(kFlashStep);
    }
    // A newer flash still needs the hint, so the older run leaves it open.
    if (nameHint && !newcolor) nameHint->Close();
}

}  // namespace hoplark
