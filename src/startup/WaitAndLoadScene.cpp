/*
 * Drives the loading screen as one routine that OnStart starts and that takes its stages strictly
 * in order: services, persistent scene, sign-in and profile, the rest of the minimum time, last
 * scene. The stages move the bar only through targetProgress; OnFrame eases progress towards it on
 * its own and looks for a game update. The update dialogue reaches the routine through
 * updateAvailable, which the last stage reads again at each poll to decide whether the scene may
 * take over.
 */
#include "startup/WaitAndLoadScene.h"

#include "backend/ProfileClient.h"
#include "backend/screens/SignInPopUp.h"
#include "backend/screens/SignInService.h"
#include "economy/products/ProductDatabase.h"
#include "platform/Platform.h"
#include "startup/StartupScenes.h"

namespace hoplark {
namespace {

/// Each of the four stretches of loading fills this much of the bar.
constexpr float kStretch = 0.25f;
constexpr float kPollSeconds = 0.1f;

}  // namespace

void WaitAndLoadScene::Describe(Schema<WaitAndLoadScene>& type) {
    type.Base<DebugBehaviour>()
        .Field("PersistentSceneToLoad", &WaitAndLoadScene::PersistentSceneToLoad)
        .Field("SecondsToWait", &WaitAndLoadScene::SecondsToWait)
        .Field("SceneToLoad", &WaitAndLoadScene::SceneToLoad)
        .Field("WaitForProfileClient", &WaitAndLoadScene::WaitForProfileClient)
        .Field("ProgressBar", &WaitAndLoadScene::ProgressBar)
        .Field("updateDialogue", &WaitAndLoadScene::updateDialogue)
        .Field("ignoreUpdateButton", &WaitAndLoadScene::ignoreUpdateButton)
        .Field("signInPopUp", &WaitAndLoadScene::signInPopUp)
        .Field("diskTrouble", &WaitAndLoadScene::diskTrouble)
        .Action("OpenUpdate", &WaitAndLoadScene::OpenUpdate)
        .Action("NoUpdate", &WaitAndLoadScene::NoUpdate);
}

void WaitAndLoadScene::OnCreate() {
    // A scene named for this run replaces the one set in content. Loading reads SceneToLoad only
    // at its last stage, so SetSceneToLoad can still change it until then.
    const std::string& wanted = World::Current().Service<StartupDestination>().scene;
    if (!wanted.empty()) SceneToLoad = wanted;
}

void WaitAndLoadScene::OnStart() {
    DebugLog(fmt::format("Waiting for {} seconds", SecondsToWait));
    updateDialogue->SetActive(false);
    if (diskTrouble) diskTrouble->SetActive(false);
    Start(Load(SecondsToWait));
}

void WaitAndLoadScene::OnFrame() {
    constexpr float kCatchUp = 0.1f;  // of the gap, each frame
    // The bar covers a tenth of what is left: with the target at 0.25 it goes from 0 to 0.025,
    // then to 0.0475.
    progress = Lerp(progress, targetProgress, kCatchUp);
    ProgressBar->SetLocalScale({progress, 1, 1});
    WatchForUpdate();
}

void WaitAndLoadScene::WatchForUpdate() {
    // The backend tells of an update some time into the wait, and a required one may keep the client from getting
    // ready.
    const Ref<ProfileClient> client = ProfileClient::Instance();
    if (!client || !(client->GameUpdateAvailable() || client->GameUpdateRequired())) return;
    // Set before the once-only check below, so that an update which turns from optional to
    // required takes the button away even while the dialogue is open.
    ignoreUpdateButton->SetActive(!client->GameUpdateRequired());
    // Without this flag the dialogue would open again on the frame after NoUpdate, and hold the
    // scene back once more.
    if (std::exchange(updateShown_, true)) return;
    updateAvailable = true;
    updateDialogue->SetActive(true);
}

void WaitAndLoadScene::OpenUpdate() {
    const InstallationSettings& settings = InstallationSettings::Current();
    // The two texts are joined with nothing between them, so storePage has to end just where the
    // package id begins.
    AddressOpener::Current().Open(settings.Text("storePage") + settings.Text("packageId"));
    updateAvailable = false;
}

void WaitAndLoadScene::NoUpdate() {
    updateAvailable = false;
    updateDialogue->SetActive(false);
}

Routine WaitAndLoadScene::Load(float delay) {
    co_await WaitForServices();
    // Taken after the services are there, so the minimum time counts the persistent scene and the
    // profile but not the wait before them.
    const int64_t startMs = Clock::Current().ElapsedMs();
    if (!PersistentSceneToLoad.empty()) co_await LoadPersistentScene();

    targetProgress = kStretch;
    // Comes before the wait for the profile, which has no time limit, so that a client waiting for
    // its token is dealt with first.
    SettleSignIn();
    if (WaitForProfileClient) co_await WaitForProfile(startMs);

    targetProgress = 2 * kStretch;
    const float elapsed = static_cast<float>(Clock::Current().ElapsedMs() - startMs) / 1000;
    // With a delay of 1 and 0.4 seconds gone, 0.6 are left to pass; if the stages took longer, the
    // target goes straight from 0.5 to 0.75.
    if (elapsed < delay) co_await PassTheRest(delay - elapsed);

    targetProgress = 3 * kStretch;
    co_await EndOfFrame();
    co_await LoadLastScene();
}

Routine WaitAndLoadScene::WaitForServices() {
    DebugLog("Waiting for profile client instance");
    while (!ProfileClient::Instance()) co_await EndOfFrame();
    DebugLog("Profile client ok");
    DebugLog("Waiting for product database instance");
    co_await Until([] { return static_cast<bool>(ProductDatabase::Instance()); });
    DebugLog("Waiting for product database ready");
    // Dereferences the instance, so it has to follow the wait for it.
    co_await Until([] { return ProductDatabase::Instance()->IsReady(); });
    DebugLog("Product database ok");
}

Routine WaitAndLoadScene::LoadPersistentScene() {
    DebugLog(fmt::format("Loading scene <{}> with persistent objects asynchronously", PersistentSceneToLoad));
    const SceneLoad load = Scenes::Load(PersistentSceneToLoad, LoadMode::Additive);
    // Fills the first stretch: a load that is half done gives 0.25 * 0.5 = 0.125. The pause comes
    // after each look, so a load already done costs none.
    for (; !load.IsDone(); co_await Seconds(kPollSeconds)) targetProgress = kStretch * load.Progress();
}

void WaitAndLoadScene::SettleSignIn() {
    const Ref<ProfileClient> client = ProfileClient::Instance();
    if (!client || !client->WaitingForToken()) return;
    if (World::Current().Service<SignInService>().Available) {
        signInPopUp->ShowGooglePopUp();
    } else {
        client->NoAuth();
    }
}

Routine WaitAndLoadScene::WaitForProfile(int64_t startMs) {
    // The player may do without a backend meanwhile, which does away with the client.
    const Ref<ProfileClient> client = ProfileClient::Instance();
    // The reference is tested at each turn; once the client is gone the wait ends as well, without
    // the log line below.
    while (client && !client->ReadyForAction()) {
        // Without its files the profile cannot load, and the bar would stand still without a word.
        if (diskTrouble) diskTrouble->SetActive(client->DiskFailing());
        co_await Seconds(kPollSeconds);
    }
    // The last turn may have left the notice up, however the loop ended.
    if (diskTrouble) diskTrouble->SetActive(false);
    if (client)
        DebugLog(fmt::format("Profile client ready for action (took {} ms)", Clock::Current().ElapsedMs() - startMs));
}

Routine WaitAndLoadScene::PassTheRest(float seconds) {
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        co_await Seconds(seconds / kSteps);
        // Goes from 0.5 to 0.75 in ten steps; step 5 gives 0.25 * (2 + 0.5) = 0.625. The cast
        // keeps the division from rounding down to 0.
        targetProgress = kStretch * (2 + static_cast<float>(step) / kSteps);
    }
}

Routine WaitAndLoadScene::LoadLastScene() {
    SceneLoad load = Scenes::Load(SceneToLoad);
    // Activation is barred from the start and decided anew after each pause of 0.05 seconds, so a
    // dialogue that opens during the load holds the scene, and the player's answer frees it at the
    // next turn.
    load.AllowActivation(false);
    while (!load.IsDone()) {
        targetProgress = kStretch * (3 + load.Progress());
        co_await Seconds(kPollSeconds / 2);
        load.AllowActivation(!updateAvailable);
    }
}

}  // namespace hoplark
