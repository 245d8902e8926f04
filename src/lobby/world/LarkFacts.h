#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/content/TextAsset.h"

namespace hoplark {

class Animator;
class WorldText;

/// A board in the lobby that shows one fact from a text of facts and moves on to the next each time the player has
/// been near it and walks away, so that every visit shows a new one. Where it stands in the text outlives a restart.
/// Its state machine's bool "Near" is set by whatever notices the player, a trigger around the board.
class LarkFacts : public DebugBehaviour {
public:
    static constexpr std::string_view kStoredIndex = "Rick";  ///< the fact shown last; -1 before the first
    static constexpr std::string_view kNear = "Near";

    Asset<TextAsset> larkfacts;  ///< one fact a line
    std::vector<std::string> larkfactList;
    /// Where the fact is shown; found under the board's child whose name holds "Message" when not given.
    Ref<WorldText> message;

    static void Describe(Schema<LarkFacts>& type);

    /// Shows the next fact that is not empty, in the order of the text and round again after the last. A text with
    /// no fact in it leaves the label as it is.
    void SetRandomMessage();

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<WorldText> FindMessage() const;

    Ref<Animator> animator_;
    bool near_ = false;
};

}  // namespace hoplark
