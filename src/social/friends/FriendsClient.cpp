#include "social/friends/FriendsClient.h"

#include <algorithm>
#include <optional>
#include <set>

#include "backend/ProfileClient.h"
#include "backend/protocol/ContactHash.h"
#include "backend/web/WebUtilities.h"
#include "core/files/LoadStoreUtilities.h"
#include "engine/math/Random.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "social/friends/Contacts.h"

namespace hoplark {
namespace {

/// A bridge that has said nothing by then is taken to have no contacts.
constexpr float kContactsWaitSeconds = 5;
constexpr std::string_view kConnectPath = "/friends/connect";
constexpr std::string_view kSuggestPath = "/friends/suggest";

uint64_t Now() {
    return WebUtilities::UnixEpochMilliseconds();
}

/// What a request answered, kept past its callback.
struct Outcome {
    std::optional<ProfileRequest::Exception> error;
    Json reply;
};

ProfileRequest::Callback Keeping(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](const ProfileRequest::Exception* error, const Json& reply) {
        outcome->error.reset();
        if (error) outcome->error.emplace(error->what());
        outcome->reply = reply;
    };
}

/// The backend says no with a reply that holds only its reason; that is an error too.
ProfileRequest::Callback Refusing(ProfileRequest::Callback callback) {
    return [callback = std::move(callback)](const ProfileRequest::Exception* error, const Json& reply) {
        if (error || !reply.Has("error")) return callback(error, reply);
        const ProfileRequest::Exception refused(reply["error"].AsText());
        callback(&refused, Json());
    };
}

/// Clears a channel's flag when its request's routine ends, however it ends.
class Occupied {
public:
    explicit Occupied(std::shared_ptr<bool> busy) : busy_(std::move(busy)) { *busy_ = true; }
    ~Occupied() { *busy_ = false; }
    Occupied(const Occupied&) = delete;
    Occupied& operator=(const Occupied&) = delete;

private:
    std::shared_ptr<bool> busy_;
};

}  // namespace

Files::Path FriendsClient::ListCacheFile() {
    return Platform::Current().data.Join("FriendsList.cache");
}

Files::Path FriendsClient::SuggestCacheFile() {
    return Platform::Current().data.Join("FriendsSuggest.cache");
}

void FriendsClient::OnCreate() {
    SetUp();
}

void FriendsClient::OnStart() {
    Start(StartUp());
}

void FriendsClient::SetUp() {
    if (isSetUp_) return;
    listCache_.clear();
    suggestCache_.clear();
    foundCache_.clear();
    lastListTime = lastSuggestTime = 0;
    profileClient = ProfileClient::Instance();
    isSetUp_ = true;
}

Routine FriendsClient::StartUp() {
    co_await Until([this] {
        if (!profileClient) profileClient = ProfileClient::Instance();
        return profileClient && profileClient->ReadyForAction();
    });
    ReadCache(SuggestCacheFile(), "suggested", suggestCache_);
    ReadCache(ListCacheFile(), "list", listCache_);
    isReady_ = true;
    if (suggestCache_.empty()) {
        Suggest(*this, [](const std::exception* error, const FriendsPlayerList& list) {
            if (error) {
                Log::Warning("Suggested friends could not be loaded: {}", error->what());
            } else {
                Log::Info("Suggested friends loaded: {}", list.size());
            }
        });
    }
}

void FriendsClient::ReadCache(const Files::Path& file, const char* key, FriendsPlayerList& cache) {
    if (!Files::Exists(file)) return;
    try {
        cache = ReadFriendsPlayerList(LoadStoreUtilities::LoadJSON(file)[key]);
    } catch (const std::exception& error) {
        Log::Error("A friends cache could not be read, so it starts empty: {}", error.what());
        cache.clear();
    }
}

std::string FriendsClient::Address(std::string_view path) {
    // Carries the credentials: never logged.
    std::string url = std::string(path) + "?";
    if (!profileClient) profileClient = ProfileClient::Instance();
    if (profileClient) profileClient->AppendDeviceKey(url);
    return url;
}

void FriendsClient::Answer(const ListCallback& callback, const std::exception* error, const FriendsPlayerList& list) {
    try {
        callback(error, list);
    } catch (const std::exception& thrown) {
        Log::Error("A friends list's receiver failed: {}", thrown.what());
    }
}

void FriendsClient::Gone(const ListCallback& callback) {
    const ProfileRequest::AbortedException aborted;
    Answer(callback, &aborted, {});
}

void FriendsClient::Ask(Component& component, Channel& channel, std::string url, Json data,
                        ProfileRequest::Callback callback) {
    if (*channel.busy) {
        const ProfileRequest::BusyException busy;
        callback(&busy, Json());
        return;
    }
    component.Start(
        AskOn(channel.busy, channel.request, std::move(url), std::move(data), Refusing(std::move(callback))));
}

Routine FriendsClient::AskOn(std::shared_ptr<bool> busy, ProfileRequest& request, std::string url, Json data,
                             ProfileRequest::Callback callback) {
    const Occupied occupied(std::move(busy));
    // Offline a request that retried until it got through would never answer: this one gives up and says so.
    co_await request.CoSend(std::move(url), std::move(data), true, std::move(callback));
}

void FriendsClient::List(Component& component, ListCallback callback) {
    SetUp();
    if (lastListTime + kListFreshMs >= Now()) return Answer(callback, nullptr, listCache_);
    Ask(component, listRequest, Address("/friends/list"), Json(),
        [self = Ref<FriendsClient>(this), callback](const ProfileRequest::Exception* error, const Json& reply) {
            if (!self) return Gone(callback);
            if (error) return Answer(callback, error, self->listCache_);
            try {
                FriendsPlayerList list = ReadFriendsPlayerList(reply["list"]);
                LoadStoreUtilities::StoreJSON(ListCacheFile(), reply);
                self->listCache_ = std::move(list);
                self->lastListTime = Now();
            } catch (const std::exception& failure) {
                return Answer(callback, &failure, self->listCache_);
            }
            Answer(callback, nullptr, self->listCache_);
        });
}

void FriendsClient::Search(Component& component, const std::string& playerName, ListCallback callback) {
    SetUp();
    Ask(component, searchRequest, Address("/friends/search") + "&playerName=" + WebUtilities::UrlEncode(playerName),
        Json(), [self = Ref<FriendsClient>(this), callback](const ProfileRequest::Exception* error, const Json& reply) {
            if (!self) return Gone(callback);
            if (error) return Answer(callback, error, {});
            self->foundCache_ = ReadFriendsPlayerList(reply["found"]);
            Answer(callback, nullptr, self->foundCache_);
        });
}

void FriendsClient::Info(Component& component, const DatabaseObjectId& friendId, InfoCallback callback) {
    SetUp();
    Ask(component, infoRequest, Address("/friends/info") + "&friend=" + friendId.ToString(), Json(),
        [callback](const ProfileRequest::Exception* error, const Json& reply) {
            FriendsPlayerInfo info;
            if (!error && !reply["info"].IsObject()) Log::Error("A player's page came without its record");
            if (!error && reply["info"].IsObject()) {
                try {
                    info = FriendsPlayerInfo::FromJSON(reply["info"]);
                } catch (const std::exception& failure) {
                    Log::Error("A player's page could not be read: {}", failure.what());
                    info = {};
                }
            }
            try {
                callback(error, info);
            } catch (const std::exception& thrown) {
                Log::Error("A player page's receiver failed: {}", thrown.what());
            }
        });
}

void FriendsClient::Suggest(Component& component, ListCallback callback) {
    SetUp();
    if (lastSuggestTime + kSuggestFreshMs >= Now()) return Answer(callback, nullptr, suggestCache_);
    component.Start(SuggestPass(Ref<FriendsClient>(this), std::move(callback)));
}

Routine FriendsClient::SuggestPass(Ref<FriendsClient> self, ListCallback callback) {
    const int pass = ++self->suggestPass_;
    auto finished = std::make_shared<bool>(false);
    Contacts::Current().LoadContactList([finished] { *finished = true; },
                                        [finished](const std::string&) { *finished = true; });
    float waited = 0;
    // Until the book is read, or a newer pass has taken over its answer.
    co_await Until([&] {
        waited += Time::RealDelta();
        return !self || pass != self->suggestPass_ || *finished || waited >= kContactsWaitSeconds;
    });
    if (!self || pass != self->suggestPass_) co_return;

    Json hashes = Json::Array();
    for (const std::string& hash : ContactHashes(Contacts::Current().ContactsList, Dice().Next())) hashes.Add(hash);
    Json upload = Json::Object();
    upload.Set("contacts", std::move(hashes));
    // Built before the waits: a literal inside an awaited call trips the compiler.
    std::string connect = self->Address(kConnectPath);
    std::string suggest = self->Address(kSuggestPath);
    auto outcome = std::make_shared<Outcome>();
    co_await self->suggestRequest.request.CoSend(std::move(connect), std::move(upload), true,
                                                 Refusing(Keeping(outcome)));
    if (!self) co_return;
    if (outcome->error) co_return Answer(callback, &*outcome->error, self->suggestCache_);

    co_await self->suggestRequest.request.CoSend(std::move(suggest), Json(), true, Refusing(Keeping(outcome)));
    if (!self) co_return;
    if (outcome->error) co_return Answer(callback, &*outcome->error, self->suggestCache_);
    try {
        FriendsPlayerList list = ReadFriendsPlayerList(outcome->reply["suggested"]);
        LoadStoreUtilities::StoreJSON(SuggestCacheFile(), outcome->reply);
        self->suggestCache_ = std::move(list);
        self->lastSuggestTime = Now();
    } catch (const std::exception& failure) {
        co_return Answer(callback, &failure, self->suggestCache_);
    }
    Answer(callback, nullptr, self->suggestCache_);
}

std::vector<std::string> FriendsClient::ContactHashes(const std::vector<Contact>& contacts, uint32_t seed) {
    std::vector<std::string> hashes;
    std::set<std::string> seen;
    const auto add = [&](const std::string& value) {
        std::string hash = ContactHash(value);
        if (seen.insert(hash).second) hashes.push_back(std::move(hash));
    };
    for (const Contact& contact : contacts) {
        for (const EmailContact& email : contact.Emails) add(email.Address);
        for (const PhoneContact& phone : contact.Phones) add(phone.Number);
    }
    if (hashes.size() <= kMaxUploadedContacts) return hashes;
    RandomStream dice(seed);
    std::vector<std::string> drawn;
    while (drawn.size() < kMaxUploadedContacts) {
        const int pick = dice.Range(0, static_cast<int>(hashes.size()));
        drawn.push_back(std::move(hashes[pick]));
        hashes.erase(hashes.begin() + pick);
    }
    return drawn;
}

std::shared_ptr<FriendsPlayerEntry> FriendsClient::Find(const FriendsPlayerList& list,
                                                        const DatabaseObjectId& profile) const {
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry->profile == profile; });
    return found == list.end() ? nullptr : *found;
}

bool FriendsClient::Queue(std::string_view handler, const DatabaseObjectId& friendId) {
    if (!profileClient) profileClient = ProfileClient::Instance();
    if (!profileClient) return true;
    try {
        profileClient->PushTransaction(handler, "friend=" + friendId.ToString());
        return true;
    } catch (const FileError& error) {
        Log::Error("A friend's {} could not be queued, and nothing changes: {}", handler, error.what());
        return false;
    }
}

void FriendsClient::Request(Component& component, const DatabaseObjectId& friendId, ListCallback callback) {
    Befriend(component, "/friends/request", friendId, std::move(callback));
}

void FriendsClient::Accept(Component& component, const DatabaseObjectId& friendId, ListCallback callback) {
    Befriend(component, "/friends/accept", friendId, std::move(callback));
}

void FriendsClient::Befriend(Component& component, std::string_view handler, const DatabaseObjectId& friendId,
                             ListCallback callback) {
    SetUp();
    if (!Queue(handler, friendId)) return List(component, std::move(callback));
    std::shared_ptr<FriendsPlayerEntry> entry = Find(listCache_, friendId);
    if (!entry) {
        entry = Find(foundCache_, friendId);
        if (!entry) entry = Find(suggestCache_, friendId);
        if (entry) {
            FriendsPlayerList list = listCache_;
            list.push_back(entry);
            listCache_ = std::move(list);
        }
    }
    if (entry) {
        // A high five back completes a friendship; one to a friend leaves it as it is.
        if (entry->state == LobbyPlayerState::HiFiveReceived) {
            entry->state = LobbyPlayerState::HiFiveComplete;
        } else if (entry->state != LobbyPlayerState::HiFiveComplete) {
            entry->state = LobbyPlayerState::HiFiveSent;
        }
    }
    List(component, std::move(callback));
}

void FriendsClient::Reject(Component& component, const DatabaseObjectId& friendId, ListCallback callback) {
    SetUp();
    if (!Queue("/friends/reject", friendId)) return List(component, std::move(callback));
    const auto found = std::ranges::find_if(listCache_, [&](const auto& entry) { return entry->profile == friendId; });
    if (found != listCache_.end()) {
        FriendsPlayerList list = listCache_;
        list.erase(list.begin() + (found - listCache_.begin()));
        listCache_ = std::move(list);
    }
    // The other lists may hold the same player in a row of their own, which would still read as a high five.
    for (const FriendsPlayerList* list : {&foundCache_, &suggestCache_}) {
        if (const auto entry = Find(*list, friendId)) entry->state = LobbyPlayerState::None;
    }
    List(component, std::move(callback));
}

LobbyPlayerState FriendsClient::ProfileState(const DatabaseObjectId& profile) const {
    for (const FriendsPlayerList* list : {&listCache_, &foundCache_, &suggestCache_}) {
        if (const auto entry = Find(*list, profile)) return entry->state;
    }
    return LobbyPlayerState::None;
}

}  // namespace hoplark
