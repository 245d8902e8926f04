/*
 * Hands whole integer blocks between the game and the worker through three slots under one lock:
 * one delivered for the game to pick up, one waiting to be written to the disk, and a late one
 * read again after the queue has drained. The queue's counter decides whether the late block still
 * matches what the game has done.
 */
#include "backend/stores/VarointStore.h"

#include "backend/protocol/GameVersion.h"
#include "backend/worker/ProfileParts.h"
#include "core/files/LoadStoreUtilities.h"

namespace hoplark {
namespace {

/// Nothing if `read` fails or gives no array.
template <class Read>
std::optional<VarointData> TryRead(Read read) {
    try {
        const Json json = read();
        if (!json.IsArray()) return std::nullopt;
        VarointData block;
        block.FromJSON(json);
        return block;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

VarointData& VarointStore::Block() {
    const std::scoped_lock lock(mutex_);
    // The block is replaced in place, so a reference from an earlier call sees the new contents.
    if (delivered_) block_ = *std::exchange(delivered_, std::nullopt);
    return block_;
}

void VarointStore::Save() {
    const std::scoped_lock lock(mutex_);
    // While a delivered block waits, the game's copy is outdated and must not replace it in the
    // cache.
    if (varointReady_ && !delivered_) unsaved_ = block_;
}

void VarointStore::ApplyCatchUp() {
    const std::scoped_lock lock(mutex_);
    if (!late_) return;
    // Read at counter 12, the block fits only while the counter is still 12. At 13 it lacks a
    // change, so it is dropped, and `behindQueue_` stays set for another read.
    if (late_->queueCounter == parts_.transactions.QueueCounter()) {
        unsaved_ = block_ = late_->block;
        delivered_.reset();
        behindQueue_ = false;
    }
    late_.reset();
}

void VarointStore::InitVaroint() {
    const std::scoped_lock lock(mutex_);
    varointReady_ = varointWebRead_ = behindQueue_ = false;
    // A fresh block replaces the previous profile's at the game's next `Block` call.
    delivered_.emplace();
    unsaved_.reset();
    late_.reset();
}

void VarointStore::ReadVarointCache() {
    const Files::Path file = parts_.files.VarointPath();
    const auto block = TryRead([&] { return LoadStoreUtilities::LoadJSON(file); });
    if (block) {
        Deliver(*block, false);
    } else if (Files::Exists(file)) {
        parts_.log.Warning("The profile's integer block cannot be read from its cache, and is fetched again");
    }
}

void VarointStore::ReadVarointWeb() {
    // Taken before the request, since a transaction confirmed during it may be missing from the
    // reply.
    const bool behind = parts_.transactions.Waiting() > 0;
    const auto block = Download();
    if (!block) return;
    Deliver(*block, true);
    behindQueue_ = behind;
    varointWebRead_ = !behind;
}

void VarointStore::CatchUp() {
    // Read before the download, so that anything queued meanwhile makes the counters differ.
    const int queueCounter = parts_.transactions.QueueCounter();
    if (!behindQueue_ || parts_.transactions.Waiting() > 0) return;
    const auto block = Download();
    const std::scoped_lock lock(mutex_);
    if (block && behindQueue_) late_ = {*block, queueCounter};
}

void VarointStore::WriteVarointCache() {
    std::unique_lock lock(mutex_);
    const auto block = std::exchange(unsaved_, std::nullopt);
    lock.unlock();
    if (!block) return;
    try {
        LoadStoreUtilities::StoreString(parts_.files.VarointPath(), block->ToJSON());
    } catch (const FileError&) {
        lock.lock();
        // The block goes back for another try, unless a newer one has arrived during the write.
        if (!unsaved_) unsaved_ = block;
    }
}

std::optional<VarointData> VarointStore::Download() {
    const std::string path = parts_.web.Authenticated(fmt::format("/varoint/read?version={}&", GameVersion::Varoint));
    return TryRead([&]() -> Json { return Json::Parse(parts_.web.WebGet(path))["data"]; });
}

void VarointStore::Deliver(const VarointData& block, bool cache) {
    const std::scoped_lock lock(mutex_);
    delivered_ = block;
    if (cache) unsaved_ = block;
    varointReady_ = true;
}

}  // namespace hoplark
