/*
 * Runs queued reads of data-folder files one at a time through the HTTP client, by way of file
 * links, while saves and deletions act on the disk at once. A request moves from the queue to
 * current_, and a copy goes to a coroutine that polls each frame, calls back, pauses and asks for
 * the next. The loading flag keeps a second read from starting, and current_ lets an interrupted
 * one be queued again.
 */
#include "core/files/StreamingAssetsManager.h"

#include "engine/render/Texture.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/http/Url.h"

namespace hoplark {

namespace {

constexpr float kPauseBetweenReads = 0.05f;

/// Empty, which no request accepts, for a path that leaves the data folder.
std::string LinkTo(const std::string& path) {
    try {
        return Url::OfFile(Platform::Current().data.Join(path));
    } catch (const std::invalid_argument& error) {
        Log::Warning("{}", error.what());
        return {};
    }
}

}  // namespace

void StreamingAssetsManager::Describe(Schema<StreamingAssetsManager>& type) {
    type.Base<DebugBehaviour>().Field("myPath", &StreamingAssetsManager::myPath);
}

void StreamingAssetsManager::Load(DoneDownloading func, std::string path) {
    queue.push_back({std::move(func), std::move(path)});
    LoadNext();
}

void StreamingAssetsManager::Load(DoneDownloading func, std::string path, const SceneObject& owner) {
    // The owner is checked when the read ends, not when it is queued. The read still takes its
    // turn, so the order of later requests does not change.
    const auto whileOwned = [func, alive = AnyRef(&owner)](const std::string& s, const HttpResponse& result) {
        if (alive) func(s, result);
    };
    Load(whileOwned, std::move(path));
}

void StreamingAssetsManager::LoadNext() {
    Log::Info("Queue Left={}", queue.size());
    // While the node is inactive, requests stay in the queue until OnEnable starts them.
    if (loading || queue.empty() || !Owner().IsActive()) return;
    current_ = std::move(queue.front());
    queue.pop_front();
    reading_ = Start(Read(current_));
}

void StreamingAssetsManager::OnEnable() {
    // Deactivating the node ends the read under way, so it is made again.
    if (loading && !reading_.IsRunning()) {
        // current_ has lost its callback once Read is about to call it, so a read stopped after
        // that point is not repeated. One stopped earlier goes back to the front and keeps its
        // place.
        if (current_.func) queue.push_front(std::move(current_));
        loading = false;
    }
    if (!queue.empty()) LoadNext();
}

Routine StreamingAssetsManager::Read(DownloadRequest request) {
    loading = true;
    {
        const std::string link = LinkTo(request.requestPath);
        Log::Info("{} Loading:{}", Info().Name(), link);
        const HttpCall call = HttpClient::Current().Start({.url = link, .allowFile = true});
        // Waiting before the first test means that the callback comes a frame later at the
        // earliest, even for a request that is done at once, and so not from inside Load.
        do {
            co_await NextFrame();
        } while (!call.IsDone());
        if (!call.Response().Ok()) Log::Info("{}: Error: {}", link, call.Response().error);
        // Must come before the callback: if the callback deactivates the node, OnEnable would
        // otherwise queue the same read again.
        current_ = {};
        Guard("the callback of a read", [&] { request.func(request.requestPath, call.Response()); });
    }
    // Still set during the callback, so a Load made there just joins the queue. It is cleared
    // before the pause, so a Load made during the pause can start at once.
    loading = false;
    co_await Seconds(kPauseBetweenReads);
    LoadNext();
}

std::string StreamingAssetsManager::GetStreamingAssetsPath() {
    return Url::OfFile(Platform::Current().data.Path());
}

std::filesystem::path StreamingAssetsManager::SaveData(std::string_view path, std::string_view bytes) {
    // A path outside the folder throws here, before anything is logged or written.
    const std::filesystem::path file = Platform::Current().data.Join(path);
    Log::Info("Streaming Assets Saving:{}", file.string());
    Files::Replace(file, bytes);
    return file;
}

std::filesystem::path StreamingAssetsManager::SaveTexture2D(std::string_view path, const Texture& texture) {
    return SaveData(path, texture.Pixels().EncodePng());
}

void StreamingAssetsManager::SaveString(std::string_view path, const std::string& content) {
    SaveData(path, content + '\n');
}

void StreamingAssetsManager::DeleteTexture2D(std::string_view path) {
    const std::filesystem::path file = Platform::Current().data.Join(path);
    Log::Info("Streaming Assets Delete:{}", file.string());
    Files::Remove(file);
}

}  // namespace hoplark
