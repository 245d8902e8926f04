/*
 * Keeps a map of named documents in step with the backend. The versions file and one file per id
 * fill it at first; then the update reply gives the current ids, and only a document that is
 * neither in memory nor on the disk is downloaded. The map is replaced as a whole under the lock,
 * while network and disk work runs without it. Readers hold shared pointers, so a document
 * outlives its removal or replacement for as long as someone uses it.
 */
#include "backend/stores/TuningDocuments.h"

#include <algorithm>

#include "backend/protocol/GameVersion.h"
#include "backend/worker/ProfileParts.h"
#include "core/files/LoadStoreUtilities.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

/// An id becomes part of a file name and of a query.
bool IsSafeId(std::string_view id) {
    // Neither a dot, a slash nor an ampersand passes, so "../a" cannot name another directory and
    // "a&b" cannot add a parameter. The empty id needs its own test, because all_of accepts an
    // empty range.
    return !id.empty() && std::ranges::all_of(id, [](char sign) {
        return (sign >= 'a' && sign <= 'z') || (sign >= 'A' && sign <= 'Z') || (sign >= '0' && sign <= '9') ||
               sign == '_' || sign == '-';
    });
}

const std::string& IdOf(const Json& document) {
    return document["_id"].AsText();
}

/// Null unless the file holds an object.
/// Null where there is no such file, or it cannot be read, which is logged.
Json TryLoadObject(const Files::Path& file, const ProfileLog& log) {
    try {
        if (!Files::Exists(file)) return {};
        if (Json json = LoadStoreUtilities::LoadJSON(file); json.IsObject()) return json;
    } catch (const std::exception&) {
        // as for anything else than an object
    }
    log.Warning(fmt::format("The tuning cache {} cannot be read, and is fetched again", file.filename().string()));
    return {};
}

}  // namespace

TuningDocuments::Document TuningDocuments::Find(std::string_view name) const {
    const std::scoped_lock lock(mutex_);
    const auto found = tuning_.find(name);
    return found == tuning_.end() ? nullptr : found->second;
}

TuningDocuments::Document TuningDocuments::At(std::string_view name) const {
    if (Document document = Find(name)) return document;
    throw std::out_of_range(fmt::format("there is no tuning document '{}'", name));
}

// The versions list and the document's file stay, so a later synchronization that still lists the
// name loads it from the file and counts it as changed.
void TuningDocuments::Remove(std::string_view name) {
    const std::scoped_lock lock(mutex_);
    tuning_.erase(std::string(name));
}

// Copies the map but not the documents, so the worker can build the next map without holding up
// readers.
TuningDocuments::Documents TuningDocuments::Snapshot() const {
    const std::scoped_lock lock(mutex_);
    return tuning_;
}

void TuningDocuments::Publish(Documents documents) {
    const std::scoped_lock lock(mutex_);
    tuning_ = std::move(documents);
}

void TuningDocuments::TuningInit() {
    tuningReady_ = false;
    Publish({});
}

// Publishes whatever could be loaded, but only a full set makes `Ready` true. With two of three
// files present, those two can be found already and the synchronization fetches the third.
void TuningDocuments::ReadTuningCache() {
    const Json versions = TryLoadObject(parts_.files.TuningVersionsPath(), parts_.log);
    if (versions.IsNull()) return;
    Documents byName;
    Documents byId;
    bool complete = true;
    for (const auto& [name, id] : versions.Members()) {
        // Names with the same id share one document, and its file is read once. The entry is null
        // until a load succeeds.
        Document& document = byId[id.AsText()];
        try {
            if (!document) document = LoadCached(name, id.AsText());
        } catch (const std::exception&) {
            document = nullptr;
        }
        if (document) byName[name] = document;
        complete = complete && document;
    }
    // The map goes in before the flag rises, so a thread that sees `Ready` turn true finds the
    // documents in place.
    Publish(std::move(byName));
    tuningReady_ = complete;
}

void TuningDocuments::SyncTuningWebToCache() {
    try {
        Synchronize();
    } catch (const std::exception& error) {
        parts_.log.Error(error.what());
        // A complete map from before survives a failed update request. A partial one is emptied,
        // and so is any map once `Acknowledge` has cleared the flag and its post has failed.
        if (!tuningReady_) Publish({});
    }
}

void TuningDocuments::Synchronize() {
    const Json update = Json::Parse(parts_.web.WebGet("/tuning/update"));
    updateAvailable_ = update["build"]["latest"].AsInt() > GameVersion::Build;
    updateRequired_ = update["build"]["required"].AsInt() > GameVersion::Build;
    // This is no exception, so the map and `Ready` stay as the cache left them.
    if (updateRequired_) return parts_.log.Warning("Server is running a newer build. Please pull the latest version.");
    const Json& versions = update["versions"];
    if (!versions.IsObject()) throw JsonError("The tuning update lists no versions");
    parts_.log.Debug(versions.Write());

    Documents byName = Snapshot();
    Documents byId;
    // Indexed by id, a document in memory serves again when the backend lists it under another
    // name.
    for (const auto& [name, document] : byName) byId[IdOf(*document)] = document;
    Json changed = Json::Object();
    for (const auto& [name, id] : versions.Members()) {
        Document& document = byId[id.AsText()];
        // Memory comes first, then the disk, then the network. A cached file with the wrong id
        // throws here and ends this attempt, but `Reject` has deleted it, so the next attempt
        // downloads it.
        if (!document) document = LoadCached(name, id.AsText());
        if (!document) document = Download(name, id.AsText());
        // An unchanged id yields the very same pointer, so comparing pointers is enough to spot a
        // new or replaced document. Names that are no longer listed stay in the map.
        if (std::exchange(byName[name], document) != document) changed.Set(name, id);
    }
    // A cache that lacked only what is no longer listed is complete too, though nothing has changed.
    if (changed.Size() == 0 && tuningReady_) return;
    Acknowledge(changed, byName);
    Publish(std::move(byName));
    tuningReady_ = true;
}

// With nothing changed, only the list is written again. Otherwise the new list is stored after the
// post has succeeded.
void TuningDocuments::Acknowledge(const Json& changed, const Documents& documents) {
    if (changed.Size() > 0) {
        // Without the list, the next attempt finds everything changed, and so acknowledges it again.
        tuningReady_ = false;
        Files::Remove(parts_.files.TuningVersionsPath());
        parts_.web.WebPost(parts_.web.Authenticated("/tuning/acks?"), Json::Object({{"versions", changed}}).Write());
    }
    Json versions = Json::Object();
    for (const auto& [name, document] : documents) versions.Set(name, IdOf(*document));
    LoadStoreUtilities::StoreJSON(parts_.files.TuningVersionsPath(), versions);
}

// Null means that the document has to be fetched, an exception that it is wrong. The id is checked
// before it becomes part of a path.
TuningDocuments::Document TuningDocuments::LoadCached(const std::string& name, const std::string& id) const {
    if (!IsSafeId(id)) Reject(name, id);
    Json document = TryLoadObject(parts_.files.TuningPath(id), parts_.log);
    if (document.IsNull()) return nullptr;
    if (IdOf(document) != id) Reject(name, id);
    return std::make_shared<const Json>(std::move(document));
}

// The id goes into the query unescaped, which relies on `LoadCached` having checked it first. A
// document with the wrong id is rejected before it can reach the disk. If storing fails, the
// document still serves this run.
TuningDocuments::Document TuningDocuments::Download(const std::string& name, const std::string& id) const {
    const std::string text =
        parts_.web.WebGet(fmt::format("/tuning/document?name={}&id={}", Url::Escape(name, ":"), id));
    Json document = Json::Parse(text);
    if (IdOf(document) != id) Reject(name, id);
    try {
        LoadStoreUtilities::StoreString(parts_.files.TuningPath(id), text);
    } catch (const FileError& error) {
        parts_.log.Error(error.what());
    }
    return std::make_shared<const Json>(std::move(document));
}

void TuningDocuments::Reject(const std::string& name, const std::string& id) const {
    // An id that fails the check must not form a path, not even for deleting.
    if (IsSafeId(id)) Files::Remove(parts_.files.TuningPath(id));
    parts_.log.Error(fmt::format("Invalid tuning document: {} / {}", name, id));
    throw JsonError("Invalid tuning document");
}

}  // namespace hoplark
