#pragma once

#include <deque>
#include <filesystem>
#include "core/singletons/SceneSingleton.h"
#include "platform/http/HttpClient.h"

namespace hoplark {

class Texture;

/// Reads files of the data folder in the background, one at a time and in order, and writes files there. A read ends
/// like a download, so that a cached copy can stand in for one. A path that leaves the data folder fails its read, and
/// makes the other operations throw.
class StreamingAssetsManager : public SceneSingleton<StreamingAssetsManager> {
public:
    /// Gets the path that was asked for.
    using DoneDownloading = std::function<void(const std::string& s, const HttpResponse& result)>;

    std::string myPath;
    bool loading = false;

    static void Describe(Schema<StreamingAssetsManager>& type);

    void Load(DoneDownloading func, std::string path);
    /// The callback is dropped if `owner` is destroyed first.
    void Load(DoneDownloading func, std::string path, const SceneObject& owner);
    void LoadNext();
    const std::string& GetPath() const { return myPath; }

    static std::string GetStreamingAssetsPath();
    static std::filesystem::path SaveData(std::string_view path, std::string_view bytes);
    /// As PNG, whatever the name ends in.
    static std::filesystem::path SaveTexture2D(std::string_view path, const Texture& texture);
    /// Adds a line feed.
    static void SaveString(std::string_view path, const std::string& content);
    static void DeleteTexture2D(std::string_view path);

    void OnEnable() override;

private:
    struct DownloadRequest {
        DoneDownloading func;
        std::string requestPath;
    };

    Routine Read(DownloadRequest request);

    std::deque<DownloadRequest> queue;
    DownloadRequest current_;
    Running reading_;
};

}  // namespace hoplark
