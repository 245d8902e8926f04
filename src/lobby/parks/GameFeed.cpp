/*
 * Loads the news feeds and their pictures and shows one post at a time. LoadRoutine reads the
 * brand's feed, then the park's, merges them into postOrder and loads the pictures in that order.
 * A picture is sought among the kept copies first and downloaded when that fails, which also
 * writes a new copy. loadFeedpost lets one copy be read at a time, and a post's loading flag keeps
 * two loaders off the same post. ShowPost draws a post and starts loading its neighbour in the
 * paging direction.
 */
#include "lobby/parks/GameFeed.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/audio/SoundPoolManager.h"
#include "core/files/StreamingAssetsManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/InstallationSettings.h"
#include "platform/KtxFile.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Strings.h"
#include "platform/http/HttpClient.h"

namespace hoplark {
namespace {

struct Registration {
    Ref<GameFeed> instance;
};

Registration& Registered() {
    return World::Current().Service<Registration>();
}

/// The copy's path in the data folder: the location's folder keeps apart two pictures of one name.
std::string CacheName(const Feedpost& post, const std::string& fileName) {
    return fmt::format("{}/{}/{}", GameFeed::kCacheFolder, post.location, fileName);
}

// Cuts off a query or fragment: "a.ktx?v=2" gives "a.ktx". With neither, the search gives npos and
// substr keeps the whole address.
std::string PathOf(std::string_view address) {
    return std::string(address.substr(0, address.find_first_of("?#")));
}

}  // namespace

void GameFeed::Describe(Schema<GameFeed>& type) {
    type.Base<DebugBehaviour>()
        .Field("message", &GameFeed::message)
        .Field("image", &GameFeed::image)
        .Field("panel", &GameFeed::panel)
        .Field("requestSeconds", &GameFeed::requestSeconds)
        .Action("ShowFeed", &GameFeed::ShowFeed)
        .Action("MovePost", &GameFeed::MovePost);
}

Ref<GameFeed> GameFeed::Instance() {
    return Registered().instance;
}

void GameFeed::OnCreate() {
    // The first panel stays registered; a second one does not displace it.
    if (!Registered().instance) Registered().instance = Ref<GameFeed>(this);
}

void GameFeed::OnDestroy() {
    // Only the registered panel clears the entry, so the end of a second one leaves the first in
    // place.
    if (Registered().instance.Get() == this) Registered().instance = {};
}

void GameFeed::OnStart() {
    StreamingAssetsManager::AllowLazyInstantiation() = true;
    StreamingAssetsManager::Instance();
    // Neither compressed format reaches our graphics chip as it is: every picture is decoded here.
    textureType = "jpg";
    link = InstallationSettings::Current().Text("feedLink");
    if (!panel) panel = Owner().Get<Animator>();
    page.Measure(message, image);
    page.FindArrows(Owner());
    // Started last, because the routine builds its addresses from link and picks pictures by
    // textureType.
    Start(LoadRoutine());
}

Routine GameFeed::LoadRoutine() {
    for (int tries = 0; tries < MAXLOADTRIES && !feedLoaded; ++tries) {
        co_await LoadFeed(std::string(GLOBALFEED));
        if (!feedLoaded) co_await Seconds(kRetrySeconds);
    }
    // Both loops use feedLoaded to know when to stop. The brand's result is put aside and the flag
    // cleared, or the park's loop would not run at all.
    const bool global = feedLoaded;
    feedLoaded = false;
    std::string park;
    if (HoplarkLocalizer::Instance()) {
        // A park that is not found in time leaves the brand's news alone.
        for (float waited = 0; waited < kParkSeconds; waited += Time::Delta()) {
            // The locator is asked for anew on each pass, since it may go away while this routine
            // is suspended.
            if (!HoplarkLocalizer::Instance() || HoplarkLocalizer::Instance()->FoundLocalHoplark()) break;
            co_await NextFrame();
        }
        const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance();
        if (localizer && localizer->FoundLocalHoplark()) {
            if (const auto nearby = localizer->GetNearbyHoplark()) park = nearby->id;
        }
    }
    for (int tries = 0; !park.empty() && tries < MAXLOADTRIES && !feedLoaded; ++tries) {
        co_await LoadFeed(park);
        if (!feedLoaded) co_await Seconds(kRetrySeconds);
    }
    // In the end the flag is true if either feed came.
    if (global) feedLoaded = true;
    if (localPosts.empty() && globalPosts.empty()) {
        // Makes IsSettled true without any news, so that nobody waits for a panel that has nothing
        // to show.
        gaveUp = true;
        co_return DebugLog("no news");
    }
    postOrder = MakeList(localPosts.size(), globalPosts.size());
    for (size_t nr = 0; nr < postOrder.size(); ++nr) {
        co_await LoadPost(nr);
        // Set once the first post is settled, even if its picture failed; the remaining posts go
        // on loading.
        ready = true;
    }
}

Routine GameFeed::LoadFeed(std::string location) {
    if (location.empty()) co_return;
    // The location becomes part of an address and later a folder name, so one with a slash is
    // refused before any request.
    if (!IsPlainName(location)) co_return DebugLogWarning("a park id that cannot name a feed");
    const HttpCall call = HttpClient::Current().Start(
        {.url = link + location + "/" + json, .timeout = std::chrono::seconds(requestSeconds)});
    co_await Until([&] { return call.IsDone(); });
    const HttpResponse& reply = call.Response();
    if (!reply.Ok()) co_return DebugLogWarning("the news did not come: " + reply.error);
    auto posts = ProcessFeed(location, reply.body);
    // An empty feed leaves feedLoaded false, so LoadRoutine tries again just as after a failed
    // request.
    if (posts.empty()) co_return;
    (location == GLOBALFEED ? globalPosts : localPosts) = std::move(posts);
    feedLoaded = true;
}

std::vector<std::shared_ptr<Feedpost>> GameFeed::ProcessFeed(const std::string& location, std::string_view text) {
    std::vector<std::shared_ptr<Feedpost>> posts;
    const std::optional<Json> document = Json::TryParse(text);
    if (!document || !document->IsObject()) return posts;
    for (const auto& [name, node] : document->Members()) {
        // A member that is no object is passed over and does not spoil the rest of the feed.
        if (node.IsObject()) posts.push_back(std::make_shared<Feedpost>(name, location, node));
    }
    // Byte order, so that every machine shows the same page.
    std::ranges::stable_sort(posts, std::greater<>(), &Feedpost::name);
    // Cut only after sorting, so the greatest names stay: of 12 posts the two with the smallest
    // names go.
    if (posts.size() > postLimit) posts.resize(postLimit);
    return posts;
}

// When one list runs out, the other fills the rest: 2 park posts and 3 brand posts give l0, g0,
// l1, g1, g2.
std::vector<std::string> GameFeed::MakeList(size_t localCount, size_t globalCount) {
    std::vector<std::string> order;
    for (size_t i = 0; i < std::max(localCount, globalCount); ++i) {
        if (i < localCount) order.push_back("l" + std::to_string(i));
        if (i < globalCount) order.push_back("g" + std::to_string(i));
    }
    return order;
}

// Turns an entry of the page order back into its post: the letter picks the list and the number is
// the index, so "g1" is globalPosts[1]. The shared pointer keeps the post alive while a loader is
// suspended.
std::shared_ptr<Feedpost> GameFeed::SharedPost(size_t nr) const {
    if (nr >= postOrder.size()) return nullptr;
    const std::string& entry = postOrder[nr];
    const auto& posts = entry.starts_with('l') ? localPosts : globalPosts;
    const auto index = Strings::Parse<size_t>(std::string_view(entry).substr(1));
    return index && *index < posts.size() ? posts[*index] : nullptr;
}

Feedpost* GameFeed::GetPost(size_t nr) const {
    return SharedPost(nr).get();
}

// With no slash in the set and no leading dot, a name cannot leave its folder: "a-1.jpg" passes,
// "../a.jpg" does not.
bool GameFeed::IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

// Upper and lower case count alike, so "HTTP:" is changed as well.
std::string GameFeed::SecureScheme(std::string_view address) {
    constexpr std::string_view kPlain = "http:";
    if (address.size() >= kPlain.size() && Strings::Lower(address.substr(0, kPlain.size())) == kPlain)
        return "https:" + std::string(address.substr(kPlain.size()));
    return std::string(address);
}

Routine GameFeed::LoadPost(size_t nr) {
    const std::shared_ptr<Feedpost> post = SharedPost(nr);
    if (!post || post->IsSettled()) co_return;
    // Waits until no copy is being read. The loading flag is tested only afterwards, because
    // another loader may have taken the post during this wait.
    co_await Until([&] { return !loadFeedpost; });
    if (post->loading) {
        // Another loader has it: the one for the page and the one ahead may ask for the same post.
        co_await Until([&] { return post->IsSettled(); });
        co_return;
    }
    post->loading = true;
    const std::string fileName = post->FileName(textureType);
    if (!IsPlainName(fileName)) {
        // No picture, or a name that would reach beyond the news folder.
        if (!fileName.empty()) DebugLogWarning("a news picture with a name that is not plain");
        // Settles the post; without this, a loader waiting on IsSettled would never go on.
        post->pictureFailed = true;
        co_return CheckCurrentPost(*post);
    }
    const std::string url = link + post->location + "/feed/" + fileName;
    const Ref<StreamingAssetsManager> files = StreamingAssetsManager::Instance();
    if (!files) {
        Start(DownloadImage(url, post));
    } else {
        // Set before the call, so that ProcessImage finds it and can clear it whenever the answer
        // comes.
        loadFeedpost = post;
        files->Load(
            [this, post, url](const std::string&, const HttpResponse& result) { ProcessImage(post, url, result); },
            CacheName(*post, fileName), *this);
    }
    // ProcessImage or DownloadImage settles the post. Staying here until then makes LoadRoutine
    // take the posts one after another.
    co_await Until([&] { return post->IsSettled(); });
}

void GameFeed::ProcessImage(std::shared_ptr<Feedpost> post, std::string url, const HttpResponse& result) {
    // Released before a download starts, so another post's copy can be read while this picture is
    // still on its way.
    if (loadFeedpost == post) loadFeedpost = nullptr;
    Asset<Texture> picture = result.Ok() ? LoadImage(url, result.body) : nullptr;
    if (!picture) {
        DebugLog("Bad Image");
        // No copy, or one that does not decode, leads to the network. The post is not settled yet,
        // so LoadPost keeps waiting.
        Start(DownloadImage(std::move(url), std::move(post)));
        return;
    }
    post->picture = std::move(picture);
    CheckCurrentPost(*post);
}

Routine GameFeed::DownloadImage(std::string url, std::shared_ptr<Feedpost> post) {
    if (url.empty()) {
        Log::Info("Please provide a valid URL");
        post->pictureFailed = true;
        co_return;
    }
    const HttpCall call =
        HttpClient::Current().Start({.url = SecureScheme(url), .timeout = std::chrono::seconds(requestSeconds)});
    co_await Until([&] { return call.IsDone(); });
    const HttpResponse& reply = call.Response();
    post->picture = reply.Ok() ? LoadImage(url, reply.body) : nullptr;
    if (!post->picture) {
        DebugLogWarning(reply.Ok() ? "a news picture that does not decode"
                                   : "a news picture did not come: " + reply.error);
        post->pictureFailed = true;
    } else {
        // Only bytes that decoded are kept. A failed write costs no more than the copy: the
        // picture is already on the post and is shown all the same.
        try {
            const std::string name = CacheName(*post, post->FileName(textureType));
            // The folder has to exist before the copy is written; for "newsfeed/G/a.jpg" it is
            // "newsfeed/G".
            Files::MakeFolders(Platform::Current().data.Join(name.substr(0, name.rfind('/'))));
            StreamingAssetsManager::SaveData(name, reply.body);
        } catch (const FileError& error) {
            DebugLogWarning(std::string("a news picture was not kept: ") + error.what());
        }
    }
    CheckCurrentPost(*post);
}

// Draws the post again if it is the one on screen. The direction 0 makes ShowPost look ahead to
// this same post, which is settled by now, so LoadPost returns at once and no further loading is
// set off.
void GameFeed::CheckCurrentPost(const Feedpost& post) {
    if (feedShown && GetPost(at) == &post) ShowPost(at, 0);
}

Asset<Texture> GameFeed::LoadKTX(std::string_view bytes) {
    std::optional<Bitmap> pixels = KtxFile::Load(bytes);
    return pixels ? std::make_shared<Texture>(std::move(*pixels)) : nullptr;
}

Asset<Texture> GameFeed::LoadImage(std::string_view address, std::string_view bytes) {
    if (Strings::Lower(PathOf(address)).ends_with(".ktx")) {
        if (Asset<Texture> texture = LoadKTX(bytes)) return texture;
    }
    std::optional<Bitmap> pixels = Bitmap::Decode(bytes);
    return pixels ? std::make_shared<Texture>(std::move(*pixels)) : nullptr;
}

// Starts at the first post, and the direction 1 has the second one loaded ahead. With feedShown
// set, CheckCurrentPost can draw a picture that comes later.
void GameFeed::ShowFeed() {
    feedShown = true;
    ShowPost(0, 1);
    if (panel) panel->Play("CenterPanelOpen");
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySound2D("CenterPanelOpen", 1);
}

void GameFeed::MovePost(int dir) {
    // Signed, so that a step back from post 0 gives -1 and is refused; unsigned, it would wrap to
    // a huge number. Paging stops at both ends.
    const auto next = static_cast<long>(at) + dir;
    if (next >= 0 && next < static_cast<long>(postOrder.size())) ShowPost(static_cast<size_t>(next), dir);
}

void GameFeed::ShowPost(size_t nr, int dir) {
    const Feedpost* post = GetPost(nr);
    // An entry without a post leaves the page and `at` as they were.
    if (!post) return;
    page.Show(post->picture, post->Aspect(), post->Message());
    at = nr;
    page.ShowPlace(at, postOrder.size());
    const auto count = static_cast<long>(postOrder.size());
    // The look-ahead wraps round, unlike the paging. In C++ the remainder of a negative number is
    // not positive, so count is added: with 5 posts, nr 0 and dir -1 this gives (-1 + 5) % 5 = 4.
    // A single post has no neighbour to load.
    if (count >= 2) Start(LoadPost(static_cast<size_t>(((static_cast<long>(nr) + dir) % count + count) % count)));
}

}  // namespace hoplark
