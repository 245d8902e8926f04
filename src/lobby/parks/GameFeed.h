#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "core/ui/layout/NewsPage.h"
#include "lobby/parks/Feedpost.h"

namespace hoplark {

class Animator;
class Image;
class Label;
struct HttpResponse;

/// The lobby's news panel: the brand's posts and those of the park the player is at, ten of each with the greatest
/// names, taken in turns, each a message with a picture. The feeds are read once, when the panel starts; the pictures
/// follow one post after another and are kept in the data folder for the next visit. The help desk offers the news
/// once the first picture has come (`IsReady`), and the panel's arrows page through it.
class GameFeed : public DebugBehaviour {
public:
    static constexpr std::string_view GLOBALFEED = "G";
    static constexpr size_t postLimit = 10;
    static constexpr int MAXLOADTRIES = 5;
    static constexpr float kRetrySeconds = 0.3f;
    /// How long the park's news waits for the locator to find the park.
    static constexpr float kParkSeconds = 10;
    /// Where the copies of the pictures go in the data folder, a folder per location.
    static constexpr std::string_view kCacheFolder = "newsfeed";

    /// The feeds' base address: the installation setting "feedLink", the download host followed by "/gameimages/".
    std::string link;
    std::string json = "feed.json";
    /// Of the pictures asked for. This game decodes pictures itself, so it asks for plain ones.
    std::string textureType = "pvrtc";
    /// Real time that a feed or a picture may take before it counts as failed.
    int requestSeconds = 15;
    Ref<Label> message;
    Ref<Image> image;
    /// Opened by "CenterPanelOpen"; the one on this node when left out.
    Ref<Animator> panel;

    static void Describe(Schema<GameFeed>& type);

    /// The scene's news panel, if it has one.
    static Ref<GameFeed> Instance();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    bool IsReady() const { return ready; }
    /// Ready, or given up: nothing will make the news ready in this visit.
    bool IsSettled() const { return ready || gaveUp; }
    bool FeedShown() const { return feedShown; }
    void ShowFeed();
    /// To the post `dir` away from the one shown, if there is one there.
    void MovePost(int dir);

    /// The post `nr` of the page order, or none.
    Feedpost* GetPost(size_t nr) const;
    size_t At() const { return at; }
    const std::vector<std::string>& PostOrder() const { return postOrder; }

    /// The members of a feed document as posts, greatest name first, at most `postLimit`; none if it is no object.
    static std::vector<std::shared_ptr<Feedpost>> ProcessFeed(const std::string& location, std::string_view text);
    /// Park posts and brand posts in turns, a park post first: "l0", "g0", "l1" ...
    static std::vector<std::string> MakeList(size_t localCount, size_t globalCount);
    /// Whether a location or file name from the feed may name a file: letters, digits, "-", "_" and "." only, not
    /// first a ".".
    static bool IsPlainName(std::string_view name);
    /// "http:" becomes "https:"; nothing else changes.
    static std::string SecureScheme(std::string_view address);
    /// A texture from a KTX file, or none.
    static Asset<Texture> LoadKTX(std::string_view bytes);
    /// A picture from bytes fetched from `address`: KTX when the address's path ends so, PNG or JPEG otherwise (and
    /// when the KTX reader refuses them). None for bytes that are no picture.
    static Asset<Texture> LoadImage(std::string_view address, std::string_view bytes);

private:
    Routine LoadRoutine();
    Routine LoadFeed(std::string location);
    Routine LoadPost(size_t nr);
    Routine DownloadImage(std::string url, std::shared_ptr<Feedpost> post);
    void ProcessImage(std::shared_ptr<Feedpost> post, std::string url, const HttpResponse& result);
    void CheckCurrentPost(const Feedpost& post);
    void ShowPost(size_t nr, int dir);
    std::shared_ptr<Feedpost> SharedPost(size_t nr) const;

    std::vector<std::shared_ptr<Feedpost>> localPosts;
    std::vector<std::shared_ptr<Feedpost>> globalPosts;
    std::vector<std::string> postOrder;
    size_t at = 0;
    /// The post whose copy is being read: one at a time.
    std::shared_ptr<Feedpost> loadFeedpost;
    bool feedLoaded = false;
    bool ready = false;
    bool gaveUp = false;
    bool feedShown = false;
    NewsPage page;
};

}  // namespace hoplark
