#include "progression/players/LobbyClient.h"

#include "backend/ProfileClient.h"
#include "backend/ProfileRequest.h"
#include "backend/web/WebUtilities.h"
#include "core/files/LoadStoreUtilities.h"
#include "economy/products/ProductDatabase.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace hoplark {
namespace {

/// Never shown: it has no profile id, so no slot takes it.
constexpr const char* kPlaceholderName = "Hoplark";

}  // namespace

void LobbyClient::Describe(Schema<LobbyClient>&) {}

LobbyClient::LobbyClient() = default;
LobbyClient::~LobbyClient() = default;

std::filesystem::path LobbyClient::PlayersCache() {
    return Platform::Current().data.Join("LobbyPlayers.cache");
}

void LobbyClient::OnStart() {
    Start(StartUp());
}

Routine LobbyClient::StartUp() {
    LobbyPlayerInfo placeholder;
    placeholder.playerName = kPlaceholderName;
    players_ = {placeholder};
    isSynchronizing_ = true;
    // The looks of the list name products, which only a loaded table can read.
    co_await Until([] { return !ProductDatabase::Instance() || ProductDatabase::Instance()->IsReady(); });
    // The profile client may be made after this one. Until it is there, there is nobody to ask and so no answer to
    // wait for; the start-up keeps watching, and asks once the profile client is there and ready.
    co_await Until([&] {
        isSynchronizing_ = static_cast<bool>(ProfileClient::Instance());
        return ProfileClient::Instance() && ProfileClient::Instance()->ReadyForAction();
    });
    profileClient_ = ProfileClient::Instance();
    profileRequest_ = std::make_unique<ProfileRequest>();
    LoadCache();
    Synchronize();
}

void LobbyClient::LoadCache() {
    const std::filesystem::path file = PlayersCache();
    try {
        // A disk that fails even to say whether the file is there leaves the lobby as empty as a missing cache does.
        if (!Files::Exists(file)) return;
        const Json cached = LoadStoreUtilities::LoadJSON(file);
        if (cached.IsObject()) LoadJSON(cached);
    } catch (const std::exception& error) {
        Log::Error("The lobby's players could not be read from the cache: {}", error.what());
    }
}

void LobbyClient::Synchronize() {
    if (!profileRequest_ || !profileClient_) return;
    std::string url = "/lobby/players?";
    profileClient_->AppendDeviceKey(url);
    Json body = Json::Object({{"lastGame", static_cast<int>(lastGame_)}});
    isSynchronizing_ = true;
    lastUpdateTime_ = WebUtilities::UnixEpochMilliseconds();
    lastUpdateGame_ = lastGame_;
    const unsigned request = ++requests_;
    profileRequest_->Send(*this, std::move(url), std::move(body), true,
                          [this, request](const ProfileRequest::Exception* error, const Json& reply) {
                              if (error && !dynamic_cast<const ProfileRequest::AbortedException*>(error)) {
                                  Log::Warning("The lobby's players could not be fetched: {}", error->what());
                              }
                              // An older request may answer while the one that replaced it is still on its way:
                              // only the newest one's answer counts, and only it ends the wait.
                              if (request != requests_) return;
                              if (!error) TakeReply(reply);
                              isSynchronizing_ = false;
                          });
}

void LobbyClient::TakeReply(const Json& reply) {
    try {
        LoadJSON(reply);
        // A reply without a list would leave the next launch with nobody to show.
        if (reply["players"].IsArray()) LoadStoreUtilities::StoreJSON(PlayersCache(), reply);
    } catch (const std::exception& error) {
        Log::Error("The lobby's players could not be kept: {}", error.what());
    }
}

void LobbyClient::SynchronizeSoft() {
    const uint64_t now = WebUtilities::UnixEpochMilliseconds();
    if (now - lastUpdateTime_ > kRefreshAge || lastUpdateGame_ != lastGame_) Synchronize();
}

void LobbyClient::LoadJSON(const Json& data) {
    const Json& list = data["players"];
    if (!list.IsArray()) return;
    const DatabaseObjectId self = profileClient_ ? profileClient_->Profile() : DatabaseObjectId();
    std::vector<LobbyPlayerInfo> players;
    players.reserve(list.Size());
    for (const Json& entry : list.Items()) {
        LobbyPlayerInfo info = LobbyPlayerInfo::FromJSON(entry);
        if (!self.IsNull() && info.profile == self) info = {};
        players.push_back(std::move(info));
    }
    players_ = std::move(players);
}

}  // namespace hoplark
