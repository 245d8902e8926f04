#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "backend/protocol/VarointData.h"

namespace hoplark {

struct ProfileParts;

/// Keeps the profile's integer block. The game changes its own copy in place and without a lock, so the worker never
/// sees that one: whole blocks are handed over, in either direction.
class VarointStore {
public:
    explicit VarointStore(ProfileParts& parts) : parts_(parts) {}

    // For the main thread.

    VarointData& Block();
    /// Hands the worker a copy to cache, unless the block has not been loaded.
    void Save();
    /// Takes over what `CatchUp` has read, unless the game has queued a change that is not in it. Call between frames.
    void ApplyCatchUp();

    // For the worker, or while it is not running. A failed read or write changes nothing.

    bool Ready() const { return varointReady_; }
    bool WebRead() const { return varointWebRead_; }

    void InitVaroint();
    void ReadVarointCache();
    /// Replaces the game's block, so it is for before the game has begun.
    void ReadVarointWeb();
    /// Reads again a block that was fetched while transactions were waiting, and so lacks their effects.
    void CatchUp();
    void WriteVarointCache();

private:
    struct LateBlock {
        VarointData block;
        int queueCounter;  ///< it holds the effects of all transactions below this
    };

    std::optional<VarointData> Download();
    void Deliver(const VarointData& block, bool cache);

    ProfileParts& parts_;
    VarointData block_;
    std::mutex mutex_;
    std::optional<VarointData> delivered_;
    std::optional<VarointData> unsaved_;
    std::optional<LateBlock> late_;
    std::atomic<bool> varointReady_ = false;
    std::atomic<bool> varointWebRead_ = false;
    std::atomic<bool> behindQueue_ = false;
};

}  // namespace hoplark
