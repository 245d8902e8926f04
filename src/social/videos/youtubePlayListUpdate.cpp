#include "social/videos/youtubePlayListUpdate.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "platform/InstallationSettings.h"
#include "platform/StoredSettings.h"
#include "platform/Strings.h"
#include "social/videos/YoutubePlayListPlay.h"

namespace hoplark {
namespace {

constexpr float kTurnSpeed = 240;  ///< degrees a second of the icon while a playlist is read
constexpr std::string_view kPlayListMark = "playlist?list=";
constexpr std::string_view kListParameter = "list=";

}  // namespace

void youtubePlayListUpdate::Describe(Schema<youtubePlayListUpdate>& type) {
    type.Base<DebugBehaviour>()
        .Field("playList", &youtubePlayListUpdate::playList)
        .Field("placeIHolderText", &youtubePlayListUpdate::placeIHolderText)
        .Field("statusObject", &youtubePlayListUpdate::statusObject)
        .Field("statusImage", &youtubePlayListUpdate::statusImage)
        .Field("succes", &youtubePlayListUpdate::succes)
        .Field("fail", &youtubePlayListUpdate::fail)
        .Field("refresh", &youtubePlayListUpdate::refresh)
        .Field("statusMessage", &youtubePlayListUpdate::statusMessage)
        .Field("statusDefault", &youtubePlayListUpdate::statusDefault)
        .Field("resume", &youtubePlayListUpdate::resume)
        .Field("back", &youtubePlayListUpdate::back)
        .Field("neutralTint", &youtubePlayListUpdate::neutralTint)
        .Field("succesTint", &youtubePlayListUpdate::succesTint)
        .Field("failTint", &youtubePlayListUpdate::failTint)
        .Action("SetupNewPlayList", &youtubePlayListUpdate::SetupNewPlayList);
}

void youtubePlayListUpdate::OnStart() {
    if (statusDefault.empty()) statusDefault = "example: " + InstallationSettings::Current().Text("playListExample");
    Component::Start(StartScreen());
}

void youtubePlayListUpdate::OnFrame() {
    if (isBusy && statusObject) statusObject->SetLocalEuler({0, 0, -kTurnSpeed * Time::Now()});
}

Ref<YoutubePlayListPlay> youtubePlayListUpdate::Player() {
    if (!playList) playList = YoutubePlayListPlay::GetInstance();
    return playList;
}

Routine youtubePlayListUpdate::StartScreen() {
    if (statusMessage) statusMessage->Tint = neutralTint;
    if (statusObject) {
        statusObject->SetLocalEuler({0, 0, 0});
        statusObject->SetActive(false);
    }
    co_await Until([this] { return static_cast<bool>(Player()); });
    co_await Until([this] { return !Player() || Player()->isDone; });
    const std::string linked = StoredSettings::Current().GetString(YoutubePlayListPlay::kPlayListSetting);
    if (linked.empty()) {
        if (statusMessage) statusMessage->Text = statusDefault;
    } else {
        if (placeIHolderText) placeIHolderText->Text = "Change Playlist?";
        if (statusMessage) statusMessage->Text = "current playlist: " + linked;
    }
}

std::string youtubePlayListUpdate::PlayListId(const std::string& text) {
    if (!Strings::Contains(text, kPlayListMark)) return {};
    for (const std::string& part : Strings::Split(text, '?')) {
        const size_t at = part.find(kListParameter);
        if (at == std::string::npos) continue;
        // The playlist's id ends where the next parameter begins.
        std::string id = part.substr(at + kListParameter.size());
        return id.substr(0, id.find('&'));
    }
    return {};
}

void youtubePlayListUpdate::SetupNewPlayList(const std::string& text) {
    if (isBusy) return;
    const std::string id = PlayListId(text);
    if (id.empty() || !Player()) {
        ShowStatus(fail, failTint, noPlaylistLink);
        return;
    }
    // The id itself is the park's business, and stays out of the log.
    DebugLog("A playlist link was entered");
    EnableButtons(false);
    ShowStatus(refresh, neutralTint, statusMessage ? statusMessage->Text : std::string());
    Component::Start(UpdatePlayList(id));
}

Routine youtubePlayListUpdate::UpdatePlayList(std::string id) {
    isBusy = true;
    const Ref<YoutubePlayListPlay> player = Player();
    using enum YoutubePlayListPlay::eType;
    // A shuffle under way holds some of the films it has taken: the copy to fall back on is the shuffled list whole.
    co_await Until([&player] { return !player || !player->ShuffleBusy(dynamicList); });
    if (!player) {
        isBusy = false;
        co_return;
    }
    const std::string previousId = player->dynamicPlayList;
    std::vector<std::string> previousList = player->dynamicVideoList;
    const int previousIndex = player->dynamicIndex;
    player->dynamicPlayList = id;
    co_await player->getPlayListVideos(dynamicList);
    co_await NextFrame();
    if (player && !player->dynamicVideoList.empty()) {
        StoredSettings::Current().SetString(YoutubePlayListPlay::kPlayListSetting, id);
        ShowStatus(succes, succesTint, succesMessage);
    } else {
        // The park keeps showing the films it had.
        if (player) {
            player->dynamicPlayList = previousId;
            player->dynamicVideoList = std::move(previousList);
            player->dynamicIndex = previousIndex;
        }
        ShowStatus(fail, failTint, noPlaylistLink);
    }
    isBusy = false;
    if (statusObject) statusObject->SetLocalEuler({0, 0, 0});
    EnableButtons(true);
}

void youtubePlayListUpdate::ShowStatus(const Asset<Texture>& picture, Color tint, const std::string& message) {
    if (statusObject) statusObject->SetActive(true);
    if (statusImage && picture) statusImage->Picture = picture;
    if (statusMessage) {
        statusMessage->Tint = tint;
        statusMessage->Text = message;
    }
}

void youtubePlayListUpdate::EnableButtons(bool enabled) {
    if (!back || !resume) return;
    back->Interactable = enabled;
    resume->Interactable = enabled;
}

}  // namespace hoplark
