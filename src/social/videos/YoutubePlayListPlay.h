#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "core/scenes/FadeParticipants.h"
#include "progression/scores/ParkFilms.h"

namespace hoplark {

struct MovieShowing;

/// Plays the films of the park's unattended screen: the brand's playlist and the park's own, read once from the
/// playlist service, shuffled, and shown one after another over everything. It outlives its first scene, and a copy
/// in a later scene gives way to it.
class YoutubePlayListPlay : public DebugBehaviour, public SlowScenePart, public ParkFilms {
public:
    enum class eType { staticList = 0, dynamicList = 1 };

    static constexpr int kMaxResults = 50;
    static constexpr const char* kPlayListSetting = "FranchisePlayList";

    bool isDone = false;     ///< both playlists have been read, or skipped
    bool isPlaying = false;  ///< a film is on screen
    std::string APIKey;      ///< never logged
    int maxResults = kMaxResults;
    bool shufflePlayLists = true;
    std::string staticPlayList;  ///< the brand's; empty: the setting "staticPlayList"
    bool grabStaticPlayList = true;
    std::string dynamicPlayList;  ///< the park's; empty: the setting "dynamicPlayList"
    bool grabDynamicPlayList = true;
    std::vector<std::string> staticVideoList;  ///< in playing order
    std::vector<std::string> dynamicVideoList;
    int staticIndex = 0;  ///< of the next film
    int dynamicIndex = 0;

    static void Describe(Schema<YoutubePlayListPlay>& type);

    /// The one that plays; none while no scene has one.
    static Ref<YoutubePlayListPlay> GetInstance();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Plays the next film of the list that the resolver gives an address for, dropping those it gives none for. False
    /// when a film already plays or none is left. A film that cannot be fetched or read gives its turn to the next one,
    /// and once the list's have all failed, to the other list's.
    bool playMovie(eType type);
    /// Starts a shuffle of the list, one film a frame; false when one is under way.
    bool shufflePlayList(eType type);
    bool ShuffleBusy(eType type) const { return shuffleBusy_[Slot(type)]; }

    /// Reads the list's playlist afresh, replacing the list (an unreadable playlist leaves it empty).
    Routine getPlayListVideos(eType type);
    /// The request for a playlist's first page, the id encoded and cut at "&".
    std::string PlayListRequest(const std::string& playListId) const;
    /// The video ids of a reply; none when it is not a playlist's page.
    static std::vector<std::string> ReadVideoIds(const std::string& reply);

    std::vector<std::string>& VideoList(eType type) {
        return type == eType::staticList ? staticVideoList : dynamicVideoList;
    }
    int& Index(eType type) { return type == eType::staticList ? staticIndex : dynamicIndex; }
    const std::string& PlayListId(eType type) const {
        return type == eType::staticList ? staticPlayList : dynamicPlayList;
    }

    // What the fader and the board ask of it.
    Kind PartKind() const override { return Kind::Playlist; }
    bool IsPartReady() const override { return isDone; }
    bool PlayNextFilm(ParkFilms::List list) override { return playMovie(static_cast<eType>(list)); }
    bool FilmPlaying() const override { return isPlaying; }

private:
    static size_t Slot(eType type) { return static_cast<size_t>(type); }
    static const char* TypeName(eType type) { return type == eType::staticList ? "staticList" : "dynamicList"; }

    Routine StartPlayer();
    Routine shuffleList(eType type);
    void getNextInPlayList(eType type);
    /// Puts a new list in place of the old: a shuffle of the old one ends, and the index starts over.
    void ReplaceList(eType type, std::vector<std::string> ids);
    struct Film {
        std::string id;
        std::string address;
    };
    /// The next film of the list that the resolver gives an address for; those it gives none for are dropped.
    std::optional<Film> NextPlayable(eType type);
    Routine PlayMovieSequence(eType type, Film film);

    std::array<bool, 2> shuffleBusy_{};
    std::array<Running, 2> shuffles_;
    Running IEPlayMovieSequence;
    std::shared_ptr<const MovieShowing> showing_;
    bool givenWay_ = false;
};

}  // namespace hoplark
