#include "backend/web/WebLayer.h"

#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr uint32_t kLastAliveExpire = 180;  ///< seconds
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;

std::string WithoutSecrets(std::string_view url) {
    const size_t mark = url.find('?');
    if (mark == url.npos) return std::string(url);
    std::vector<std::string> members = Strings::Split(url.substr(mark + 1), '&');
    for (std::string& member : members) {
        for (const std::string_view secret : {"token=", "key=", "code="}) {
            if (member.starts_with(secret)) member = secret;
        }
    }
    return fmt::format("{}?{}", url.substr(0, mark), fmt::join(members, "&"));
}

/// Profile replies hold keys; the vault's and the cards' hold gift codes, each as good as the gift it stands for.
bool RepliesWithSecrets(std::string_view path) {
    return path.starts_with("/profile/") || path.starts_with("/gift/") || path.starts_with("/cards/");
}

}  // namespace

std::string WebLayer::Exchange(const std::string& path, std::optional<std::string> body) {
    const bool post = body.has_value();
    const std::string url = hosts.Current() + path;
    if (log_.showDebug) log_.Debug((post ? "POST " : "GET ") + WithoutSecrets(url));
    if (post && url.size() > kLongestPostUrl) throw UrlTooLong();

    HttpResponse response = wc.Fetch(url, std::move(body));
    status_.networkException = status_.networkExceptionPulse = !response.Ok();
    if (!response.Ok()) {
        hosts.HostVoteDown();
        // The backend's clock decides when a token has run out, and ours may be behind it.
        if (response.status == kUnauthorized || response.status == kForbidden) credentials_.DropToken();
        throw WebError(response);
    }
    if (log_.showDebug) log_.Debug((post ? "Response " : "Result ") + (RepliesWithSecrets(path) ? "" : response.body));
    lastAlive_ = NowSeconds();
    hosts.HostVoteUp();
    return std::move(response.body);
}

bool WebLayer::CanPost(std::string_view path) const {
    return hosts.LongestLength() + path.size() + Credentials::kLongestKeyQuery <= kLongestPostUrl;
}

std::string WebLayer::Authenticated(const std::string& path) const {
    const std::string usual = path + credentials_.Query();
    return hosts.Current().size() + usual.size() <= kLongestPostUrl ? usual : path + credentials_.KeyQuery();
}

bool WebLayer::lastAliveExpired() const {
    return NowSeconds() - lastAlive_ > kLastAliveExpire;
}

}  // namespace hoplark
