#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace hoplark {

class Control;
class Image;
class Label;
class YoutubePlayListPlay;

/// The kiosk's page where park staff paste the address of the park's own playlist. A playlist that reads, and has
/// films in it, becomes the park's for good; anything else is refused and the old one stays.
class youtubePlayListUpdate : public DebugBehaviour {
public:
    static constexpr const char* kNoPlaylistLink = "Text entered is not a playlist link.";
    static constexpr const char* kSuccesMessage = "Succes! Playlist is linked and saved.";

    Ref<YoutubePlayListPlay> playList;  ///< empty: the one that plays
    Ref<Label> placeIHolderText;
    Ref<Node> statusObject;  ///< turns while the playlist is read
    Ref<Image> statusImage;
    Asset<Texture> succes;
    Asset<Texture> fail;
    Asset<Texture> refresh;
    Ref<Label> statusMessage;
    std::string noPlaylistLink = kNoPlaylistLink;
    std::string succesMessage = kSuccesMessage;
    std::string statusDefault;  ///< empty: "example: " and the setting "playListExample"
    Ref<Control> resume;
    Ref<Control> back;
    Color neutralTint{1, 1, 1};
    Color succesTint{0.2f, 0.75f, 0.3f};
    Color failTint{0.9f, 0.2f, 0.2f};
    bool isBusy = false;

    static void Describe(Schema<youtubePlayListUpdate>& type);

    void OnStart() override;
    void OnFrame() override;

    /// The text pasted in the field: a playlist's address, whose id is linked if the playlist reads.
    void SetupNewPlayList(const std::string& text);
    /// The id of a playlist's address, or empty when it is none.
    static std::string PlayListId(const std::string& text);

private:
    Routine StartScreen();
    Routine UpdatePlayList(std::string id);
    void ShowStatus(const Asset<Texture>& picture, Color tint, const std::string& message);
    void EnableButtons(bool enabled);
    Ref<YoutubePlayListPlay> Player();
};

}  // namespace hoplark
