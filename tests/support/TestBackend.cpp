/*
 * Runs the backend's service behind an HTTPS listener inside the test's own process. Every request
 * comes through `Answer`, which records it, may hold it back and may spoil its reply. `Start` and
 * `Stop` make and drop the service and the listener, while folder, port and recorded requests
 * stay, so a restarted backend has its old data and address. The mutex guards what the test shares
 * with the server's threads: the requests, the saboteur and the held path. The methods that look
 * into profiles and devices use a database object of their own and need no running service.
 */
#include "support/TestBackend.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "platform/InstallationSettings.h"
#include "server/store/Profiles.h"

namespace hoplark {

TestBackend::ReservedPort::ReservedPort() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int shared = 1;
    // Linux lets the listener bind to this port as well, as long as both sockets set this option
    // and this one never listens.
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &shared, sizeof shared);
    // The port is left at 0, so that the system picks a free one, which `getsockname` then writes
    // into `address`.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(socket, generic, size) != 0 || getsockname(socket, generic, &size) != 0) {
        throw std::runtime_error("no port is free for the test's backend");
    }
    number = ntohs(address.sin_port);
}

TestBackend::ReservedPort::~ReservedPort() {
    close(socket);
}

TestBackend::TestBackend(std::vector<std::string> assignments, std::optional<CalendarTime> virtualTime)
    : clock(virtualTime), settings(std::move(assignments)) {
    Start();
    // Taken once, as the reserved port keeps the address the same through every restart.
    url_ = listener_->Url();
}

void TestBackend::Start() {
    if (listener_) return;
    // The service comes first, because requests may reach `Answer` as soon as the listener exists.
    service_.emplace(Folder(), ServerSettings(InstallationSettings(Folder(), settings)), ServerContent(contentFolder),
                     clock);
    listener_.emplace(Folder(), ListenOptions{.port = port_.number}, std::bind_front(&TestBackend::Answer, this));
}

void TestBackend::Stop() {
    // The listener goes first, because its threads use the service. The order in which the two
    // members are declared gives the destructor the same sequence.
    listener_.reset();
    service_.reset();
}

void TestBackend::Restart() {
    Stop();
    Start();
}

void TestBackend::Sabotage(Saboteur saboteur) {
    const std::scoped_lock lock(mutex_);
    saboteur_ = std::move(saboteur);
}

void TestBackend::Hold(std::string path, std::shared_future<void> release) {
    const std::scoped_lock lock(mutex_);
    heldPath_ = std::move(path);
    release_ = std::move(release);
}

std::vector<std::string> TestBackend::Requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

ServerReply TestBackend::Answer(const ServerRequest& request) {
    std::unique_lock lock(mutex_);
    requests_.push_back(request.path);
    // The saboteur runs under the lock, which keeps its calls from overlapping. It must therefore
    // not call `Requests`, `Sabotage` or `Hold`, which take the same mutex.
    const Fault fault = saboteur_ ? saboteur_(request) : Fault::None;
    // The future is copied under the lock but waited for after it is released, so that other
    // requests can pass and the test can call `Hold` again meanwhile.
    const std::shared_future<void> release = request.path == heldPath_ ? release_ : std::shared_future<void>();
    lock.unlock();
    if (release.valid()) release.wait();
    if (fault == Fault::None) return service_->Answer(request);
    if (fault == Fault::LoseRequest) return {HttpStatus::ServerError};
    // From here on the service does its work whatever becomes of the reply, so a client that tries
    // again sends something already applied.
    ServerReply reply = service_->Answer(request);
    if (fault == Fault::LoseReply) return {HttpStatus::ServerError};
    return Garbled(std::move(reply), fault);
}

namespace {

/// Of the same shape, each scalar an object and each object or array a text.
Json OfOtherKinds(const Json& value) {
    // Only the outermost level is turned: {"a":1,"b":[2]} becomes {"a":{},"b":"x"}, and [1,[2]]
    // becomes [[],"x"].
    if (value.IsObject()) {
        Json turned = Json::Object();
        for (const auto& [key, member] : value.Members()) turned.Set(key, member.IsScalar() ? Json::Object() : "x");
        return turned;
    }
    if (value.IsArray()) {
        Json turned = Json::Array();
        for (const Json& item : value.Items()) turned.Add(item.IsScalar() ? Json::Array() : Json("x"));
        return turned;
    }
    return Json::Array({value});
}

}  // namespace

ServerReply TestBackend::Garbled(ServerReply reply, Fault fault) {
    switch (fault) {
        case Fault::CutShort: reply.body.resize(reply.body.size() / 2); break;
        case Fault::Noise: {
            // Seeded with the length, so that replies of equal length get the same noise in every
            // run.
            std::minstd_rand random(static_cast<uint32_t>(reply.body.size()));
            for (char& c : reply.body) c = static_cast<char>(random());
            break;
        }
        case Fault::WrongTypes:
            // A body that is not JSON stays as it was.
            if (const std::optional<Json> json = Json::TryParse(reply.body)) reply.body = OfOtherKinds(*json).Write();
            break;
        case Fault::HtmlPage:
            reply = {HttpStatus::Ok, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html"};
            break;
        case Fault::EmptyBody: reply = {HttpStatus::Ok, ""}; break;
        case Fault::WrongStatus: reply.status = static_cast<HttpStatus>(418); break;
        default: break;
    }
    return reply;
}

VarointData TestBackend::Block(const std::string& profile) const {
    return Profiles::ReadBlock(database_, profile);
}

void TestBackend::SetBlock(const std::string& profile, const VarointData& block) {
    Profiles::WriteBlock(database_, profile, block);
}

Json TestBackend::Variables(const std::string& profile) const {
    return Profiles::ReadVariables(database_, profile);
}

void TestBackend::SetVariable(const std::string& profile, const std::string& name, const std::string& value,
                              int64_t timestamp) {
    Profiles::WriteVariable(database_, profile, name, value, timestamp);
}

std::vector<std::string> TestBackend::Surveys(const std::string& profile) const {
    std::vector<std::string> names;
    for (const auto& row : database_.Run("SELECT name FROM surveys WHERE profile = ? ORDER BY id", {profile})) {
        names.push_back(row.Text(0));
    }
    return names;
}

int TestBackend::Counter(const std::string& device) const {
    return Devices::Find(database_, device).value().counter;
}

int TestBackend::ProfileCount() const {
    return static_cast<int>(
        database_.First("SELECT count(*) FROM profiles WHERE id NOT IN (SELECT profile FROM sample_players)")
            .value()
            .Integer(0));
}

}  // namespace hoplark
