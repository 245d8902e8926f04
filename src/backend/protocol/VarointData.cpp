/*
 * Reads and writes the profile's numbers as one flat array. A single table of pointers, built anew
 * for each call, says which number sits at which position, so both directions share one order. A
 * new number belongs at the end of that table, and one no longer used must leave a retired
 * position behind, or the later ones would shift.
 */
#include "backend/protocol/VarointData.h"

#include <fmt/format.h>

#include "platform/Json.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

/// The block's number at each position of the array, and none where the position is retired. The order is that in which
/// the numbers were added to the game, and stored files depend on it.
template <class Block>
auto Positions(Block& block) {
    // For a const block this becomes a pointer to const, which lets `ToJSON` share the table.
    std::vector<decltype(&block.Level)> slots;
    const auto add = [&](auto&... numbers) { (slots.push_back(&numbers), ...); };
    // Growing the vector fills the new places with null pointers, the mark of a retired position.
    const auto retired = [&](size_t count) { slots.resize(slots.size() + count); };
    const auto all = [&](auto& numbers) {
        for (auto& number : numbers) add(number);
    };
    const auto counters = [&](int first, int last) {
        for (int counter = first; counter <= last; ++counter) add(block.QuestCount[counter]);
    };
    const auto pieces = [&](std::initializer_list<int> products) {
        for (const int product : products) add(block.InvNum[product]);
    };

    retired(1);
    add(block.LarkBucks, block.Level, block.ExpPoints);
    // The two arrays alternate word by word: `InvUnl[0]` is at position 4, `InvOwn[0]` at 5,
    // `InvUnl[1]` at 6.
    for (int word = 0; word < VarointData::InvUnlNb; ++word) add(block.InvUnl[word], block.InvOwn[word]);
    retired(8);
    counters(1, 135);
    retired(1);
    counters(136, 136);
    retired(8);
    pieces({390, 248, 251, 252, 253, 391, 392, 254});
    retired(2);
    // Counter 139 comes before 137 and 138 in stored arrays, so these lines must not be sorted.
    counters(139, 139);
    counters(137, 138);
    counters(140, 145);
    pieces({508});
    counters(146, 160);
    add(block.LarkTokens);
    all(block.GameUnl);
    add(block.Auth);
    pieces({638, 626, 627, 639, 640, 641});
    all(block.AchRdm);
    all(block.Visit);
    pieces({649});
    counters(161, 161);
    pieces({688, 719, 720});
    counters(162, 164);
    return slots;
}

}  // namespace

void VarointData::FromJSON(const Json& json) {
    if (!json.IsArray()) throw JsonError("the integer block must be an array");
    const auto slots = Positions(*this);
    for (size_t position = 0; position < slots.size(); ++position) {
        if (slots[position]) *slots[position] = Strings::Parse<int>(json[position].AsText()).value_or(0);
    }
}

std::string VarointData::ToJSON() const {
    std::vector<int> numbers;
    // Retired positions are written as 0 to keep their place, whatever an array read earlier held
    // there.
    for (const int* slot : Positions(*this)) numbers.push_back(slot ? *slot : 0);
    return fmt::format("[ {} ]", fmt::join(numbers, ", "));
}

}  // namespace hoplark
