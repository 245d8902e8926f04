#include "backend/stores/ProfileFiles.h"

#include <algorithm>

#include "platform/Strings.h"

namespace hoplark {

Files::Path ProfileFiles::PlayerFile(std::string_view name) const {
    return storage / fmt::format("{}.{}.profile", name, release);
}

std::vector<int> ProfileFiles::TransactionNumbers() const {
    std::vector<int> numbers;
    for (const std::string& name : Files::List(storage)) {
        const std::vector<std::string> pieces = Strings::Split(name, '.');
        const auto n = pieces.size() > 1 ? ParseTransactionCounter(pieces[1]) : std::nullopt;
        if (n && TransactionPath(*n).filename() == name) numbers.push_back(*n);
    }
    std::ranges::sort(numbers);
    return numbers;
}

Files::Path ProfileFiles::AsidePath(const Files::Path& file, std::string_view reason) const {
    for (int64_t tick = clock_.Tick();; ++tick) {
        const Files::Path aside = fmt::format("{}.{}.{}", file.string(), reason, static_cast<int32_t>(tick));
        if (!Files::Exists(aside)) return aside;
    }
}

void ProfileFiles::WipeCache() const {
    log_.Debug("Profile Client requested profile reset, creating new profile");
    const std::string ending = PlayerFile("").filename();
    for (const std::string& name : Files::List(storage)) {
        if (name.ends_with(ending)) Files::Move(storage / name, AsidePath(storage / name, "wipe"));
    }
}

std::optional<int> ParseTransactionCounter(std::string_view text) {
    const auto number = Strings::Parse<int>(Strings::Trim(text));
    return number >= 0 ? number : std::nullopt;
}

}  // namespace hoplark
