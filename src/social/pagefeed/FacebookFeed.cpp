/*
 * Fills a news panel with hashtag posts in three steps: the feed is requested and filtered, then
 * for a post its photo record gives an object id, and that id gives the picture. Loading runs in
 * coroutines started from the component, while the panel's calls may come at any moment, so the
 * post list and the four state flags tell what can be shown. Showing a post also starts loading
 * its neighbour, so pictures arrive one step ahead of the reader.
 */
#include "social/pagefeed/FacebookFeed.h"

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "platform/Bitmap.h"
#include "platform/InstallationSettings.h"
#include "platform/Strings.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace hoplark {

void FacebookFeed::Describe(Schema<FacebookFeed>& type) {
    type.Base<DebugBehaviour>()
        .Field("message", &FacebookFeed::message)
        .Field("image", &FacebookFeed::image)
        .Field("panel", &FacebookFeed::panel)
        .Action("ShowFeed", &FacebookFeed::ShowFeed)
        .Action("GoToPost", &FacebookFeed::GoToPost);
}

// The order matters: the version must be read before it replaces "{0}" in the link, and the
// hashtag and link must be final before the loading routine builds its first address.
void FacebookFeed::OnStart() {
    const InstallationSettings& settings = InstallationSettings::Current();
    fbPageId = settings.Text("pageFeedId");
    fbAppId = settings.Text("pageFeedAppId");
    fbToken = settings.Text("pageFeedAppSecret");
    fbVersion = settings.Text("pageFeedVersion");
    hashTag = WithHash(settings.Text("pageFeedHashtag"));
    if (!panel) panel = Owner().Get<Animator>();
    page.Measure(message, image);
    page.FindArrows(Owner());
    fbLink = Strings::Replace(settings.Text("pageFeedLink"), "{0}", fbVersion);
    Start(LoadRoutine());
}

// "summer" becomes "#summer"; a "#" anywhere in the text, not just in front, leaves it as it is.
std::string FacebookFeed::WithHash(std::string tag) {
    if (tag.empty() || Strings::Contains(tag, "#")) return tag;
    return "#" + tag;
}

// The token joins whatever query is there: the feed address has none and gets "?access_token=",
// while a photo address already ends in "?fields=object_id" and gets "&access_token=".
std::string FacebookFeed::Signed(const std::string& address) const {
    // The bar between id and secret travels escaped.
    return fmt::format("{}{}access_token={}%7C{}", address, Strings::Contains(address, "?") ? "&" : "?", fbAppId,
                       fbToken);
}

std::string FacebookFeed::FeedAddress() const {
    return Signed(fbLink + fbPageId + "/feed");
}

// The ids come from the network's reply: escaped, so that none can reach another path or add to the query.
std::string FacebookFeed::PhotoAddress(const std::string& postId) const {
    return Signed(fbLink + Url::Escape(postId) + "?fields=object_id");
}

std::string FacebookFeed::PictureAddress(const std::string& objectId) const {
    return Signed(fbLink + Url::Escape(objectId) + "/picture");
}

std::vector<FacebookPost> FacebookFeed::SelectPosts(const Json& reply, const std::string& hashTag) {
    std::vector<FacebookPost> selected;
    for (const Json& post : reply["data"].Items()) {
        if (selected.size() >= postLimit) break;
        if (post.IsObject() && Strings::Contains(post["message"].AsText(), hashTag)) selected.push_back({.node = post});
    }
    return selected;
}

// A failed try is followed by a pause, the last one too, so five requests that each use their full
// 15 seconds delay the giving up by about 5 × (15 + 2) = 85 seconds.
Routine FacebookFeed::LoadRoutine() {
    for (int tries = 0; tries < MAXLOADTRIES && !feedLoaded; ++tries) {
        co_await RequestFeed();
        if (!feedLoaded) co_await Seconds(kRetrySeconds);
    }
    if (!feedLoaded) {
        gaveUp = true;
        // A panel opened during the tries still shows the loading line; this swaps it for the one
        // that says there are no posts.
        if (feedShown) ShowPost(0, 1);
        co_return DebugLog("the page's feed gave no posts");
    }
    // Waited for, so that the first post normally appears with its picture. A failed picture does
    // not hold the panel back: it becomes ready all the same.
    co_await LoadPost(0);
    ready = true;
    ShowPost(0, 1);
    if (posts.size() > 2) Start(LoadPost(posts.size() - 2));
}

Routine FacebookFeed::RequestFeed() {
    const HttpCall call =
        HttpClient::Current().Start({.url = FeedAddress(), .timeout = std::chrono::seconds(kRequestSeconds)});
    co_await Until([&] { return call.IsDone(); });
    const HttpResponse& reply = call.Response();
    // The error text only: the address carries the secret.
    if (!reply.Ok()) co_return DebugLogWarning("the page's feed did not come: " + reply.error);
    const std::optional<Json> parsed = Json::TryParse(reply.body);
    if (!parsed) co_return DebugLogWarning("the page's feed is not JSON");
    posts = SelectPosts(*parsed, hashTag);
    // A valid reply in which no message carries the hashtag counts as a failed try, and
    // LoadRoutine asks again.
    feedLoaded = !posts.empty();
}

Routine FacebookFeed::LoadPost(size_t nr) {
    if (nr >= posts.size() || posts[nr].pictureAsked) co_return;
    // Marked before the first wait, so a second call for this post, made while the first is under
    // way, ends at once. A failed picture is therefore not asked for again.
    posts[nr].pictureAsked = true;
    const std::string postId = posts[nr].Id();
    const HttpCall photo =
        HttpClient::Current().Start({.url = PhotoAddress(postId), .timeout = std::chrono::seconds(kRequestSeconds)});
    co_await Until([&] { return photo.IsDone(); });
    if (!photo.Response().Ok()) co_return DebugLogWarning("a post's photo did not come: " + photo.Response().error);
    const std::optional<Json> record = Json::TryParse(photo.Response().body);
    const std::string objectId = record ? (*record)["object_id"].AsText() : "";
    // Without an object id there is no picture to ask for, and the post stays as text.
    if (objectId.empty()) co_return;
    const HttpCall picture = HttpClient::Current().Start(
        {.url = PictureAddress(objectId), .timeout = std::chrono::seconds(kRequestSeconds)});
    co_await Until([&] { return picture.IsDone(); });
    if (!picture.Response().Ok()) co_return;
    std::optional<Bitmap> pixels = Bitmap::Decode(picture.Response().body);
    if (!pixels || nr >= posts.size()) co_return DebugLogWarning("a post's picture does not decode");
    posts[nr].picture = std::make_shared<Texture>(std::move(*pixels));
    // The reader may have moved on during the requests, so only the post still on view is redrawn.
    // Before `ready`, LoadRoutine does the showing. Direction 0 makes ShowPost ask for this same
    // post, which returns at once as already asked.
    if (nr == at && ready) ShowPost(at, 0);
}

void FacebookFeed::ShowFeed() {
    feedShown = true;
    ShowPost(0, 1);
    if (panel) panel->Play("CenterPanelOpen");
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySound2D("CenterPanelOpen", 1);
}

void FacebookFeed::GoToPost(int dir) {
    // Signed, so that stepping back from post 0 gives -1 and is refused instead of wrapping to a
    // huge index. Paging stops at both ends.
    const auto next = static_cast<long>(at) + dir;
    if (next >= 0 && next < static_cast<long>(posts.size())) ShowPost(static_cast<size_t>(next), dir);
}

void FacebookFeed::ShowPost(size_t nr, int dir) {
    if (posts.empty()) {
        // The panel still opens, and says why it is empty.
        page.Show(nullptr, 0, gaveUp ? std::string(kNoPosts) : std::string(kLoading));
        page.ShowPlace(0, 0);
        return;
    }
    if (nr >= posts.size()) return;
    const FacebookPost& post = posts[nr];
    // The aspect from the picture's own pixels.
    page.Show(post.picture, 0, post.Message());
    at = nr;
    page.ShowPlace(at, posts.size());
    const auto count = static_cast<long>(posts.size());
    // Loads the next post in the reader's direction, wrapping round. The second "+ count" is for
    // negative remainders: going back to post 0 of 3 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the
    // last post. A single post has no neighbour to load.
    if (count >= 2) Start(LoadPost(static_cast<size_t>(((static_cast<long>(nr) + dir) % count + count) % count)));
}

}  // namespace hoplark
