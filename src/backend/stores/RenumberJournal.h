#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hoplark {

/// What a renumbering of the transaction queue is to leave on the disk, written whole before it touches a transaction
/// file. A start that finds it finishes the renumbering, however far a crash had let it come; doing so twice does no
/// harm.
struct RenumberJournal {
    int from = 0;  ///< the files from `from` to `end` - 1 held the queue in the old numbers
    int end = 0;
    int to = 0;                      ///< the new counter, and the number of the first of `texts`
    std::vector<std::string> texts;  ///< the files from `to` on, as they are to read

    /// Nothing unless the text is a whole journal whose transactions carry the numbers that it gives them.
    static std::optional<RenumberJournal> FromText(std::string_view text);
    std::string Text() const;

    int NewEnd() const { return to + static_cast<int>(texts.size()); }
    /// Whether the file of this number held the old queue and must go.
    bool Replaces(int n) const { return n >= from && n < end && (n < to || n >= NewEnd()); }
};

}  // namespace hoplark
