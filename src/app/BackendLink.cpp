#include "app/BackendLink.h"

#include <algorithm>

#include "backend/web/HostList.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

constexpr std::string_view kPortKey = "LocalBackendPort";

/// The profile client passes over a host file without a usable line, and would be left with no backend at all.
/// One that cannot be read names none, as the profile client finds too, which logs why.
bool NamesAHost(const Files::Path& hostFile) {
    try {
        return Files::Exists(hostFile) && std::ranges::any_of(HostList::ReadEntries(hostFile), HostList::IsUsable);
    } catch (const FileError&) {
        return false;
    }
}

/// On the same port as last time if that is free, since copies of web pictures are kept by their whole link.
std::unique_ptr<LocalBackend> Start(Platform& platform) {
    const auto listenOn = [&](int port) {
        return std::make_unique<LocalBackend>(platform.data.Join("backend"), platform.installation, platform.clock,
                                              ListenOptions{.port = port});
    };
    if (const int lastPort = platform.stored.GetInt(kPortKey); lastPort > 0) {
        try {
            return listenOn(lastPort);
        } catch (const std::runtime_error&) {
            // If the port was not the trouble, the same error comes again.
        }
    }
    auto backend = listenOn(0);
    platform.stored.SetInt(kPortKey, backend->Port());
    return backend;
}

}  // namespace

std::unique_ptr<LocalBackend> StartBackendIfNeeded(Platform& platform) {
    InstallationSettings& settings = platform.installation;
    std::unique_ptr<LocalBackend> backend;
    if (settings.Text("backendUrl").empty() && !NamesAHost(platform.data.Join("Host.profile"))) {
        backend = Start(platform);
        settings.Set("backendUrl", backend->Url());
        settings.Set("caFile", backend->CertificateFile());
        platform.http.SetExtraCaFile(backend->CertificateFile());
    }
    if (const std::string url = settings.Text("backendUrl"); !url.empty()) {
        if (settings.Text("defaultWebImage").empty()) settings.Set("defaultWebImage", url + "/gameimages/welcome.png");
        if (settings.Text("parkPictures").empty()) settings.Set("parkPictures", url + "/gameimages/");
        if (settings.Text("tweetHost").empty()) settings.Set("tweetHost", url);
        if (settings.Text("feedLink").empty()) settings.Set("feedLink", url + "/gameimages/");
        if (settings.Text("pageFeedLink").empty()) settings.Set("pageFeedLink", url + "/graph/v{0}/");
    }
    return backend;
}

}  // namespace hoplark
