/*
 * Keeps typed values under text keys in memory and mirrors them in a JSON file. The constructor
 * loads the file; from then on reads are answered from the map, changes touch only the map and its
 * changed mark, and a save turns the whole map back into JSON. One lock guards the map and the
 * mark, another lets one save run at a time, so the map stays usable while the file is being
 * written.
 */
#include "platform/StoredSettings.h"

#include <array>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

/// In the order of an entry's alternatives. The file reads {"FxVolume": {"float": 0.5}}.
constexpr std::array<const char*, 3> kKinds = {"int", "float", "text"};

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
    try {
        Load();
    } catch (const std::runtime_error& error) {
        Log::Warning("The stored settings are unreadable and start afresh: {}", error.what());
        std::error_code ignored;
        // With an error code the rename cannot throw over a file that will not move, so
        // construction still succeeds.
        std::filesystem::rename(file_, file_.string() + ".damaged", ignored);
    }
}

void StoredSettings::Load() {
    const Json stored = Json::Parse(Files::ReadIfPresent(file_).value_or("{}"));
    if (!stored.IsObject()) throw JsonError("not a JSON object");
    for (const auto& [key, entry] : stored.Members()) {
        if (entry.Has("int")) entries_[key] = entry["int"].AsInt();
        if (entry.Has("float")) entries_[key] = entry["float"].AsFloat();
        if (entry.Has("text")) entries_[key] = entry["text"].AsText();
    }
}

bool StoredSettings::Has(std::string_view key) const {
    const std::scoped_lock lock(mutex_);
    return entries_.contains(key);
}

template <class T>
T StoredSettings::Get(std::string_view key, T fallback) const {
    const std::scoped_lock lock(mutex_);
    const auto entry = entries_.find(key);
    // `get_if` gives null for another kind, so a key that holds the int 5 reads as the fallback
    // through `GetFloat`.
    const T* value = entry != entries_.end() ? std::get_if<T>(&entry->second) : nullptr;
    return value ? *value : fallback;
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string StoredSettings::GetString(std::string_view key, std::string fallback) const {
    return Get(key, std::move(fallback));
}

void StoredSettings::Set(std::string_view key, Entry value) {
    const std::scoped_lock lock(mutex_);
    const auto entry = entries_.find(key);
    // Setting an equal value leaves the mark alone, so it causes no write.
    if (entry != entries_.end() && entry->second == value) return;
    entries_[std::string(key)] = std::move(value);
    changed_ = true;
}

void StoredSettings::Remove(std::string_view key) {
    const std::scoped_lock lock(mutex_);
    changed_ |= entries_.erase(std::string(key)) > 0;
}

void StoredSettings::Clear() {
    const std::scoped_lock lock(mutex_);
    changed_ |= !entries_.empty();
    entries_.clear();
}

bool StoredSettings::Save() {
    const std::scoped_lock saving(saving_);
    Json stored = Json::Object();
    {
        const std::scoped_lock lock(mutex_);
        // The exchange comes first, so the mark is cleared even during a retry. A change made
        // while the file is being written sets it again for the next save.
        if (!std::exchange(changed_, false) && !failing_) return true;
        for (const auto& [key, entry] : entries_) {
            // A stored 0.5f has index 1 and so goes under "float".
            stored.Edit(key).Set(kKinds[entry.index()],
                                 std::visit([](const auto& value) { return Json(value); }, entry));
        }
    }
    try {
        Files::Replace(file_, stored.WriteIndented());
        failing_ = false;
    } catch (const FileError& error) {
        // Only the first failure in a row is logged.
        if (!std::exchange(failing_, true)) Log::Warning("The settings were not saved: {}", error.what());
    }
    return !failing_;
}

}  // namespace hoplark
