#include "backend/ProfileClient.h"
#include "backend/account/DeviceQuery.h"
#include "backend/worker/ProfileParts.h"
#include "backend/worker/ProfileWorker.h"
#include "core/singletons/SceneSingleton.h"
#include "platform/Platform.h"

namespace hoplark {
namespace {

constexpr const char* kUnknownDevice = "9000";

/// A disk that cannot tell gets the benefit of the doubt, and the worker finds out later.
bool MayExist(const Files::Path& file) {
    try {
        return Files::Exists(file);
    } catch (const FileError&) {
        return true;
    }
}

}  // namespace

ProfileClient::ProfileClient() = default;
ProfileClient::~ProfileClient() = default;

void ProfileClient::Describe(Schema<ProfileClient>& type) {
    type.Base<SingletonBehaviour<ProfileClient>>()
        .Field("wipeProfile", &ProfileClient::wipeProfile)
        .Field("readOnlyVariables", &ProfileClient::readOnlyVariables)
        .Field("unorderedWriteVariables", &ProfileClient::unorderedWriteVariables)
        .Field("deprecatedVariables", &ProfileClient::deprecatedVariables)
        .Action("RetryConnection", &ProfileClient::RetryConnection)
        .Action("RestartGame", &ProfileClient::RestartGame)
        .Action("NoAuth", &ProfileClient::NoAuth);
}

ProfileParts& ProfileClient::Parts() const {
    if (!parts_) {
        parts_ = std::make_unique<ProfileParts>(
            Platform::Current(), VariablePrefixes{readOnlyVariables, unorderedWriteVariables, deprecatedVariables});
        parts_->log.showDebug = ShowDebug();
    }
    return *parts_;
}

std::string ProfileClient::DeviceUniqueIdentifier() {
    const std::string identifier = Device::Current().Facts().uniqueIdentifier;
    return identifier.empty() ? kUnknownDevice : identifier;
}

void ProfileClient::SetShowDebug(bool show) {
    SingletonBehaviour::SetShowDebug(show);
    Parts().log.showDebug = show;
}

void ProfileClient::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (!IsInstance()) return;
    if (DeviceUniqueIdentifier() == kUnknownDevice) DebugLogError("The device's identifier cannot be read");
    DevWipe();
    const ProfileFiles& files = Parts().files;
    waitingForToken_ = !MayExist(files.TransferPath()) && !MayExist(files.DevicePath());
}

void ProfileClient::DevWipe() {
    if (wipeProfile) Parts().files.WipeCache();
}

void ProfileClient::OnStart() {
    if (IsInstance()) Start(StartOnceSignedIn());
}

Routine ProfileClient::StartOnceSignedIn() {
    co_await Until([&] { return !waitingForToken_; });
    if (!worker_) Start(Platform::Current().data.Path());
}

void ProfileClient::Start(const std::filesystem::path& storage) {
    StopWorker();
    ProfileParts& parts = Parts();
    waitingForToken_ = false;
    parts.files.storage = storage;
    std::error_code unreadable;
    SetShowDebug(ShowDebug() || std::filesystem::exists(parts.files.DebugPath(), unreadable));
    DebugLog("Storage path is " + storage.string());
    parts.Init();

    DeviceFacts device = Device::Current().Facts();
    device.uniqueIdentifier = DeviceUniqueIdentifier();
    std::string deviceQuery;
    AppendDeviceInformation(deviceQuery, device);
    parts.registration.SetDeviceQuery(std::move(deviceQuery));

    worker_ = std::make_unique<ProfileWorker>(parts);
    worker_->StartThread();
}

void ProfileClient::OnFrame() {
    Parts().varoint.ApplyCatchUp();
}

void ProfileClient::OnDestroy() {
    StopWorker();
    SingletonBehaviour::OnDestroy();
}

void ProfileClient::StopWorker() {
    if (!worker_) return;
    Parts().varoint.Save();
    worker_->StopThreadWaitSync();
}

void ProfileClient::RestartGame() {
    Start(Restart());
}

Routine ProfileClient::Restart() {
    co_await NextFrame();
    StopWorker();
    DestroyAllOtherRoots();
    for (const char* scene : {"Tutorial", "Preloader"}) Scenes::Load(scene);
    Parts().Init();
    if (const auto& rebind = World::Current().Service<DialogueRestart>().RebindGlobals) Guard("restart", rebind);
    // What the old scene writes as it is destroyed is the old profile's, so it must come before a take-over.
    co_await NextFrame();
    if (worker_) worker_->StartThread();
}

void ProfileClient::DestroyAllOtherRoots() {
    std::vector<Ref<Node>> roots;
    Scenes::FindWhere([&](Node& node) {
        if (!node.Parent() && !Owner().Root().Is(&node)) roots.emplace_back(&node);
        return false;
    });
    for (const Ref<Node>& root : roots) {
        if (const auto singleton = root->Get<SceneSingletonBase>()) singleton->DetachFromInstance();
        root->Destroy();
    }
}

}  // namespace hoplark
