/*
 * Turns a quest list into the installed quests in up to two steps. `LoadQuestList` fills the
 * preload maps from the list and the cached definitions; if some are missing it requests them, and
 * `LoadQuestInfo` adds them when the reply arrives. `FinalizeLoad` then moves the preload into the
 * live maps, starts automatic quests, drops expired offers and writes the cache. Until that move,
 * the rest of the game goes on with the old quests.
 */
#include <algorithm>

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "platform/Files.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {

// A quest list, from the backend or the cache, is installed only once every quest in it has its definition, so the
// maps never hold a quest that cannot be shown or counted.

void QuestClientPrivate::LoadQuestList(const Json& document) {
    QuestList list;
    try {
        // Read into a local first, so a malformed list leaves the live maps and any load in
        // progress untouched.
        list = QuestList::Read(document);
    } catch (const JsonError& error) {
        DebugLogError(std::string("A quest list is dropped: ") + error.what());
        return;
    }
    // Starts afresh, discarding whatever an earlier load had gathered without finishing.
    preloadAvailableQuests_.emplace();
    preloadActiveQuests_.emplace();
    preloadUpdateCounter_ = updateCounter_;
    std::vector<std::string> missing;
    // A quest both active and available comes through here twice. The first test catches it if its
    // definition was cached, the second if it is already marked missing, so each id is requested
    // once.
    const auto lookUp = [&](const std::string& id) {
        if (preloadAvailableQuests_->contains(id) || std::ranges::find(missing, id) != missing.end()) return;
        if (!LookUpDefinition(id)) missing.push_back(id);
    };
    for (auto& [id, status] : list.active) {
        DebugLog("Quest: " + id);
        (*preloadActiveQuests_)[id] = std::move(status);
        lookUp(id);
    }
    for (const std::string& id : list.available) lookUp(id);
    for (const auto& [id, count] : list.limitedReserved) {
        if (const auto info = preloadAvailableQuests_->find(id); info != preloadAvailableQuests_->end()) {
            info->second.limitedReserved = count;
        }
    }
    if (missing.empty()) return FinalizeLoad();

    Json ids = Json::Array();
    for (const std::string& id : missing) ids.Add(id);
    std::string url = "/quest/get?ids=" + WebUtilities::UrlEncode(ids.Write()) + "&";
    profileClient_->AppendDeviceKey(url);
    // The older request asked for another list's definitions, and its reply must not be taken for
    // this one's.
    if (wrrInfo_) wrrInfo_->abort = true;
    wrrInfo_ = profileClient_->SendRequest(std::move(url), false);
    wrrInfo_->autoAbort = true;
    RetryConnection();
}

bool QuestClientPrivate::LookUpDefinition(const std::string& id) {
    const std::filesystem::path file = QuestInfoFile(id);
    try {
        const std::optional<std::string> cached = Files::ReadIfPresent(file);
        if (!cached) return false;
        // Filled apart from the preload, so a definition that fails halfway leaves no partial
        // entry behind.
        QuestInfo info;
        info.fromJSON(Json::Parse(*cached));
        (*preloadAvailableQuests_)[id] = std::move(info);
        return true;
    } catch (const std::exception& error) {
        DebugLogError("The definition of quest " + id + " cannot be read, and is fetched again: " + error.what());
        return false;
    }
}

void QuestClientPrivate::LoadQuestInfo(const Json& reply) {
    if (!preloadAvailableQuests_ || !preloadActiveQuests_) return;
    // Every element is read before one is kept: a single malformed definition drops the whole
    // reply. The pointers lead into `reply` and are good only during this call.
    std::vector<std::pair<QuestDefinition, const Json*>> received;
    try {
        for (const Json& element : reply["info"].Items())
            received.emplace_back(QuestDefinition::Read(element), &element);
    } catch (const JsonError& error) {
        DebugLogError(std::string("The quest definitions are dropped: ") + error.what());
        return;
    }
    for (auto& [definition, element] : received) {
        // The definition already held wins, whether it came from the cache or from earlier in this
        // reply.
        if (preloadAvailableQuests_->contains(definition.id)) {
            DebugLogWarning("Duplicate info received for quest " + definition.id);
            continue;
        }
        (*preloadAvailableQuests_)[definition.id] = std::move(definition.info);
        // A failed write costs only the cache file; the definition is already in the preload and
        // this load goes on.
        try {
            Files::Replace(QuestInfoFile(definition.id), element->Write());
        } catch (const FileError& error) {
            DebugLogError(std::string("A quest definition could not be cached: ") + error.what());
        }
    }
    if (updateCounter_ != preloadUpdateCounter_) {
        // The list is older than what was counted, paid or dropped here meanwhile, and would undo it: a redeemed quest
        // would be offered again. The definitions are kept, so the list asked for in its place is installed at once.
        preloadAvailableQuests_.reset();
        preloadActiveQuests_.reset();
        FetchQuestStatus();
        return;
    }
    FinalizeLoad();
}

void QuestClientPrivate::FinalizeLoad() {
    availableQuests_ = std::move(*preloadAvailableQuests_);
    activeQuests_ = std::move(*preloadActiveQuests_);
    preloadAvailableQuests_.reset();
    preloadActiveQuests_.reset();
    ++updateCounter_;

    for (const auto& [id, info] : availableQuests_) {
        if (!info.autoActivate || activeQuests_.contains(id)) continue;
        try {
            // `StartQuest` leaves the cache and the counter alone; the one increment above and the
            // one write below serve all quests started here.
            StartQuest(id, info);
        } catch (const FileError& error) {
            // Tried again at the next list.
            Log::Error("Quest {} could not be queued, and does not start yet: {}", id, error.what());
        }
    }
    // Comes before the clean-up, which spares complete quests as well as active ones. An expired
    // quest under way therefore stays, while an expired one merely on offer goes.
    CheckCompleted();
    const uint64_t now = WebUtilities::UnixEpochMilliseconds();
    std::erase_if(availableQuests_, [&](const auto& offered) {
        const auto& [id, info] = offered;
        return !activeQuests_.contains(id) && !questCompleted_.contains(id) && info.IsExpired(false, now);
    });
    WriteQuestListCache();
}

}  // namespace hoplark
