/*
 * Joins the service that answers requests to the HTTPS listener that receives them.
 */
#include "server/LocalBackend.h"

namespace hoplark {
namespace {

ListenOptions WithHosts(ListenOptions listen, const std::vector<std::string>& hosts) {
    listen.certificateHosts.insert(listen.certificateHosts.end(), hosts.begin(), hosts.end());
    return listen;
}

}  // namespace

// The listener must be initialised after the service, since it takes the service's host names and
// a pointer to it. Members are destroyed in reverse order, so the listener goes first.
LocalBackend::LocalBackend(const std::filesystem::path& folder, const InstallationSettings& settings,
                           const Clock& clock, ListenOptions listen)
    : certificateFile_(HttpsListener::CertificateIn(std::filesystem::absolute(folder))),
      service_(folder, ServerSettings(settings), ServerContent(ServerContent::InstalledFolder()), clock),
      listener_(folder, WithHosts(std::move(listen), service_.Settings().certificateHosts),
                std::bind_front(&BackendService::Answer, &service_)) {}

}  // namespace hoplark
