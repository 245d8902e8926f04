#include "social/videos/YoutubePlayListPlay.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/video/FullScreenMovie.h"
#include "platform/InstallationSettings.h"
#include "platform/Json.h"
#include "platform/StoredSettings.h"
#include "platform/VideoLinks.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

struct Registration {
    Ref<YoutubePlayListPlay> instance;
};

Registration& Registered() {
    return World::Current().Service<Registration>();
}

/// The playlist service: the setting "videoPlaylistHost", or else the backend.
std::string PlayListHost() {
    const InstallationSettings& settings = InstallationSettings::Current();
    const std::string host = settings.Text("videoPlaylistHost");
    return host.empty() ? settings.Text("backendUrl") : host;
}

}  // namespace

void YoutubePlayListPlay::Describe(Schema<YoutubePlayListPlay>& type) {
    type.Base<DebugBehaviour>()
        .Field("maxResults", &YoutubePlayListPlay::maxResults)
        .Field("shufflePlayLists", &YoutubePlayListPlay::shufflePlayLists)
        .Field("staticPlayList", &YoutubePlayListPlay::staticPlayList)
        .Field("grabStaticPlayList", &YoutubePlayListPlay::grabStaticPlayList)
        .Field("dynamicPlayList", &YoutubePlayListPlay::dynamicPlayList)
        .Field("grabDynamicPlayList", &YoutubePlayListPlay::grabDynamicPlayList);
}

Ref<YoutubePlayListPlay> YoutubePlayListPlay::GetInstance() {
    Registration& registered = Registered();
    if (!registered.instance) {
        if (const auto found = Scenes::FindAll<YoutubePlayListPlay>(); !found.empty())
            registered.instance = found.front();
    }
    return registered.instance;
}

void YoutubePlayListPlay::OnCreate() {
    Registration& registered = Registered();
    if (registered.instance && !registered.instance.Is(this)) {
        // The one from an earlier scene goes on playing; this scene's copy is not needed.
        givenWay_ = true;
        SetEnabled(false);
        Owner().Destroy();
        return;
    }
    registered.instance = Ref<YoutubePlayListPlay>(this);
    const InstallationSettings& settings = InstallationSettings::Current();
    APIKey = settings.Text("videoApiKey");
    if (staticPlayList.empty()) staticPlayList = settings.Text("staticPlayList");
    if (dynamicPlayList.empty()) dynamicPlayList = settings.Text("dynamicPlayList");
}

void YoutubePlayListPlay::OnStart() {
    if (!givenWay_) Component::Start(StartPlayer());
}

void YoutubePlayListPlay::OnDestroy() {
    if (Registered().instance.Is(this)) Registered().instance = nullptr;
    if (showing_ && !showing_->ended) FullScreenMovie::Current().Stop();
}

Routine YoutubePlayListPlay::StartPlayer() {
    isDone = false;
    Owner().SetParent(Scenes::Persistent().Holder(), Keep::LocalPose);
    StoredSettings& stored = StoredSettings::Current();
    if (const std::string linked = stored.GetString(kPlayListSetting); !linked.empty()) {
        dynamicPlayList = linked;
    } else {
        stored.SetString(kPlayListSetting, dynamicPlayList);
    }
    if (grabStaticPlayList) co_await getPlayListVideos(eType::staticList);
    if (grabDynamicPlayList) co_await getPlayListVideos(eType::dynamicList);
    isDone = true;
}

std::string YoutubePlayListPlay::PlayListRequest(const std::string& playListId) const {
    // A pasted link may carry more parameters after the id; they are not the service's to read as ours.
    const std::string id = playListId.substr(0, playListId.find('&'));
    return fmt::format("{}/youtube/v3/playlistItems?part=snippet&playlistId={}&key={}&maxResults={}", PlayListHost(),
                       Url::Escape(id), Url::Escape(APIKey), maxResults);
}

std::vector<std::string> YoutubePlayListPlay::ReadVideoIds(const std::string& reply) {
    std::vector<std::string> ids;
    const std::optional<Json> page = Json::TryParse(reply);
    if (!page || !page->IsObject()) return ids;
    for (const Json& item : (*page)["items"].Items()) {
        const std::string id = item["snippet"]["resourceId"]["videoId"].AsText();
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

Routine YoutubePlayListPlay::getPlayListVideos(eType type) {
    const float began = Time::RealNow();
    const HttpCall call = HttpClient::Current().Start({.url = PlayListRequest(PlayListId(type))});
    co_await Until([&] { return call.IsDone(); });
    const HttpResponse& reply = call.Response();
    if (!reply.Ok()) {
        DebugLogWarning(fmt::format("{}:: {} @ getPlayListVideos: {}", Owner().Name(), reply.error, TypeName(type)));
        ReplaceList(type, {});
        co_return;
    }
    if (reply.body.empty()) DebugLogError("ERROR>>>");
    std::vector<std::string> ids = ReadVideoIds(reply.body);
    if (ids.empty()) DebugLogWarning(fmt::format("no items found in the playlist: {}", TypeName(type)));
    const size_t count = ids.size();
    ReplaceList(type, std::move(ids));
    if (shufflePlayLists && shufflePlayList(type)) co_await Until([this, type] { return !ShuffleBusy(type); });
    DebugLog(fmt::format("Time Taken to retrieve: {} videos was: {}", count, Time::RealNow() - began));
}

void YoutubePlayListPlay::ReplaceList(eType type, std::vector<std::string> ids) {
    shuffles_[Slot(type)].Stop();
    shuffleBusy_[Slot(type)] = false;
    VideoList(type) = std::move(ids);
    Index(type) = 0;
}

bool YoutubePlayListPlay::shufflePlayList(eType type) {
    if (ShuffleBusy(type)) return false;
    shuffleBusy_[Slot(type)] = true;
    shuffles_[Slot(type)] = Component::Start(shuffleList(type));
    return true;
}

Routine YoutubePlayListPlay::shuffleList(eType type) {
    // The list gives up one film a frame; what has not moved yet can still be played meanwhile.
    std::vector<std::string> shuffled;
    for (std::vector<std::string>& source = VideoList(type); !source.empty();) {
        const int at = Dice().Range(0, static_cast<int>(source.size()));
        shuffled.push_back(std::move(source[at]));
        source.erase(source.begin() + at);
        co_await NextFrame();
    }
    VideoList(type) = std::move(shuffled);
    if (Index(type) >= static_cast<int>(VideoList(type).size())) Index(type) = 0;
    shuffleBusy_[Slot(type)] = false;
}

void YoutubePlayListPlay::getNextInPlayList(eType type) {
    int& index = Index(type);
    index += 1;
    if (index < static_cast<int>(VideoList(type).size())) return;
    index = 0;
    shufflePlayList(type);
}

bool YoutubePlayListPlay::playMovie(eType type) {
    if (isPlaying) {
        DebugLogWarning("There is already a VideoPlaying @" + Owner().Name());
        return false;
    }
    std::optional<Film> film = NextPlayable(type);
    if (!film) return false;
    IEPlayMovieSequence.Stop();
    isPlaying = true;
    IEPlayMovieSequence = Component::Start(PlayMovieSequence(type, std::move(*film)));
    return true;
}

std::optional<YoutubePlayListPlay::Film> YoutubePlayListPlay::NextPlayable(eType type) {
    std::vector<std::string>& list = VideoList(type);
    int& index = Index(type);
    while (!list.empty()) {
        if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
        std::string id = list[index];
        std::string address = VideoLinks::Resolve(id);
        if (address.empty()) {
            // Not playable for the rest of the run; the film after it moves up into its turn.
            list.erase(list.begin() + index);
            continue;
        }
        // Only now, since passing the end starts a shuffle, which takes films out of the list.
        getNextInPlayList(type);
        return Film{std::move(id), std::move(address)};
    }
    return std::nullopt;
}

Routine YoutubePlayListPlay::PlayMovieSequence(eType type, Film film) {
    isPlaying = true;
    // A film that cannot be fetched or read gives its turn to the next, each film of the list tried once at most, and
    // then those of the other list: the screen never stays on its cover for a list that has nothing to show. A film
    // that failed stays in its list: the trouble may be the network's, and gone by its next turn.
    bool otherListTried = false;
    for (size_t tried = 1;; ++tried) {
        Audio::SetVolume(1);
        showing_ = FullScreenMovie::Current().Play(film.address, MovieScaling::AspectFit);
        co_await Until([this] { return showing_->ended; });
        if (showing_->failure.empty()) break;
        DebugLogWarning("A film could not be played; the next one takes its turn");
        // A shuffle that the last film set off holds the films it has taken until it ends.
        co_await Until([this, type] { return !ShuffleBusy(type); });
        std::optional<Film> next = tried < VideoList(type).size() ? NextPlayable(type) : std::nullopt;
        if (!next && !otherListTried) {
            otherListTried = true;
            type = type == eType::staticList ? eType::dynamicList : eType::staticList;
            tried = 0;
            co_await Until([this, type] { return !ShuffleBusy(type); });
            next = NextPlayable(type);
        }
        if (!next) break;
        film = std::move(*next);
    }
    co_await NextFrame();
    isPlaying = false;
}

}  // namespace hoplark
