#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/ProfileRequest.h"
#include "core/singletons/SceneSingleton.h"
#include "platform/Files.h"
#include "social/friends/FriendsPlayerEntry.h"
#include "social/friends/FriendsPlayerInfo.h"

namespace hoplark {

class ProfileClient;
struct Contact;

/// The game's side of the backend's friends: the friends list, the players suggested from the address book, a search by
/// name, a player's page, and the high fives (a high five is a friend request, and one back makes friends). The last
/// lists are kept in memory for a few minutes and on disk, so that the friends screens open at once and still show
/// something offline. Every operation answers once, on the main thread, in a later frame or at once from memory;
/// offline it answers with the error and what it has.
class FriendsClient : public SceneSingleton<FriendsClient> {
public:
    /// `error` is null on success. The list is never null; neither outlives the call.
    using ListCallback = std::function<void(const std::exception* error, const FriendsPlayerList& list)>;
    using InfoCallback = std::function<void(const std::exception* error, const FriendsPlayerInfo& info)>;

    static constexpr uint64_t kListFreshMs = 300000;
    static constexpr uint64_t kSuggestFreshMs = 60000;
    /// The most contact hashes that one upload holds.
    static constexpr size_t kMaxUploadedContacts = 64;

    /// In the data folder: the backend's last friends list and last suggestions, as it sent them.
    static Files::Path ListCacheFile();
    static Files::Path SuggestCacheFile();

    // Each takes the component on which its request runs: if that goes first, no answer comes.

    /// The cached list within five minutes of the last one fetched, else the backend's.
    void List(Component& component, ListCallback callback);
    /// Uploads the hashed address book, then fetches who the backend suggests; the cached ones within a minute.
    void Suggest(Component& component, ListCallback callback);
    /// Answers with the players found, or an empty list.
    void Search(Component& component, const std::string& playerName, ListCallback callback);
    /// Answers with a record of defaults when it fails.
    void Info(Component& component, const DatabaseObjectId& friendId, InfoCallback callback);
    /// A high five: queued for the backend, shown at once in the list, then answered as `List`.
    void Request(Component& component, const DatabaseObjectId& friendId, ListCallback callback);
    void Accept(Component& component, const DatabaseObjectId& friendId, ListCallback callback);
    /// Declines a high five, or ends a friendship.
    void Reject(Component& component, const DatabaseObjectId& friendId, ListCallback callback);

    /// From the lists in memory: the friends list first, then the search, then the suggestions.
    LobbyPlayerState ProfileState(const DatabaseObjectId& profile) const;

    /// The caches are set up; operations may be called.
    bool IsSetUp() const { return isSetUp_; }
    /// Start-up is over: the cache files are read.
    bool IsReady() const { return isReady_; }
    const FriendsPlayerList& ListCache() const { return listCache_; }
    const FriendsPlayerList& SuggestCache() const { return suggestCache_; }

    /// What an upload holds for these contacts: each e-mail address, then each phone number, hashed, once each; a
    /// random `kMaxUploadedContacts` of them, in the order drawn, when there are more.
    static std::vector<std::string> ContactHashes(const std::vector<Contact>& contacts, uint32_t seed);

    void OnCreate() override;
    void OnStart() override;

private:
    /// One request at a time on each; the flag outlives a request whose component went first.
    struct Channel {
        ProfileRequest request;
        std::shared_ptr<bool> busy = std::make_shared<bool>(false);
    };

    void SetUp();
    Routine StartUp();
    void ReadCache(const Files::Path& file, const char* key, FriendsPlayerList& cache);
    std::string Address(std::string_view path);
    /// Sends on `channel` with a give-up at the first failure, and answers `Busy` while one is in flight.
    void Ask(Component& component, Channel& channel, std::string url, Json data, ProfileRequest::Callback callback);
    static Routine AskOn(std::shared_ptr<bool> busy, ProfileRequest& request, std::string url, Json data,
                         ProfileRequest::Callback callback);
    /// Runs on the caller's component, so it holds the client by reference.
    static Routine SuggestPass(Ref<FriendsClient> self, ListCallback callback);
    void Befriend(Component& component, std::string_view handler, const DatabaseObjectId& friendId,
                  ListCallback callback);
    /// Says whether it is queued; what cannot be, on a full disk, is logged and must change nothing.
    bool Queue(std::string_view handler, const DatabaseObjectId& friendId);
    std::shared_ptr<FriendsPlayerEntry> Find(const FriendsPlayerList& list, const DatabaseObjectId& profile) const;
    static void Answer(const ListCallback& callback, const std::exception* error, const FriendsPlayerList& list);
    /// For an answer that comes after the client has gone with its scene.
    static void Gone(const ListCallback& callback);

    Ref<ProfileClient> profileClient;
    Channel suggestRequest;
    Channel listRequest;
    Channel searchRequest;
    Channel infoRequest;
    FriendsPlayerList listCache_;
    FriendsPlayerList suggestCache_;
    FriendsPlayerList foundCache_;
    uint64_t lastListTime = 0;
    uint64_t lastSuggestTime = 0;
    /// Of the newest suggestion pass: an older one that is still waiting for the address book gives way.
    int suggestPass_ = 0;
    bool isSetUp_ = false;
    bool isReady_ = false;
};

}  // namespace hoplark
