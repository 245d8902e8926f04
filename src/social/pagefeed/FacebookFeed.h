#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "core/ui/layout/NewsPage.h"
#include "social/pagefeed/FacebookPost.h"

namespace hoplark {

class Animator;
class Image;
class Label;

/// A news panel filled from the brand's page on the social network: the posts whose message carries the brand's
/// hashtag, ten at most, each with its photo. Every request carries the app's id and secret as its access token, so
/// no address of this client is ever logged.
class FacebookFeed : public DebugBehaviour {
public:
    static constexpr size_t postLimit = 10;
    static constexpr int MAXLOADTRIES = 5;
    static constexpr float kRetrySeconds = 2;
    /// Real time that one request may take.
    static constexpr int kRequestSeconds = 15;
    /// What the panel says while it has no posts: before the page has answered, and once it has given up.
    static constexpr std::string_view kLoading = "The posts are on their way...";
    static constexpr std::string_view kNoPosts = "No posts from our page right now. Try again later!";

    // Installation settings, read at start.
    std::string fbPageId;
    std::string fbAppId;
    std::string fbToken;  ///< the app's secret
    std::string fbVersion;
    std::string fbLink;  ///< with "{0}" for the version until start
    std::string hashTag;
    Ref<Label> message;
    Ref<Image> image;
    /// Opened by "CenterPanelOpen"; the one on this node when left out.
    Ref<Animator> panel;

    static void Describe(Schema<FacebookFeed>& type);

    void OnStart() override;

    bool IsReady() const { return ready; }
    /// Ready, or given up.
    bool IsSettled() const { return ready || gaveUp; }
    /// Opens the panel, with the first post or a line that says why there is none.
    void ShowFeed();
    void GoToPost(int dir);
    size_t At() const { return at; }
    const std::vector<FacebookPost>& Posts() const { return posts; }

    /// With "#" in front unless the text holds one already; an empty one stays empty.
    static std::string WithHash(std::string tag);
    /// The posts of a feed reply whose message holds the hashtag, in feed order, at most `postLimit`.
    static std::vector<FacebookPost> SelectPosts(const Json& reply, const std::string& hashTag);

    /// The requests' addresses, escaped, with the access token.
    std::string FeedAddress() const;
    std::string PhotoAddress(const std::string& postId) const;
    std::string PictureAddress(const std::string& objectId) const;

private:
    Routine LoadRoutine();
    Routine RequestFeed();
    Routine LoadPost(size_t nr);
    void ShowPost(size_t nr, int dir);
    std::string Signed(const std::string& address) const;

    std::vector<FacebookPost> posts;
    size_t at = 0;
    bool feedLoaded = false;
    bool ready = false;
    bool gaveUp = false;
    bool feedShown = false;
    NewsPage page;
};

}  // namespace hoplark
