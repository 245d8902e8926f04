// How the court lays out boards from its pattern, drops items at random, and clears itself at the end.
#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGame.h"
#include "minigame/items/CoinBase.h"
#include "minigame/items/PowerShard.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

/// A number in the pattern that does not read; it ends the reading of the pattern.
struct BadPattern : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Blank text gives an empty view. Past that check there is a character to keep, so the search from
// the end must find one.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole piece must be a number: " 5 " reads as 5, while "5x", an empty piece or a value too
// large for the type throws. Trimming comes first because from_chars does not skip leading blanks.
template <class Number>
Number ReadNumber(std::string_view text) {
    const std::string_view number = Trimmed(text);
    Number value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        throw BadPattern(fmt::format("'{}' in the pattern is not a number", text));
    return value;
}

// There is at least one piece, even for empty text, so callers may read the first without a check;
// "5," gives "5" and an empty piece. The pieces are views and must not outlive the text.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

/// The pickup of a kind on one of the item's direct children, if any.
template <class Pickup>
Ref<Pickup> PickupOf(const Node& item) {
    for (const Ref<Node>& child : item.Children()) {
        if (const Ref<Pickup> found = child->Get<Pickup>()) return found;
    }
    return {};
}

}  // namespace

// Runs the boards strictly one after the other: it starts a reader for a board, then waits until
// that board is cleared. The outer loop is there because the document can hold comments beside its
// root. A bad number sets patternFailed_, which ends both loops.
Routine CourtPlacer::PlacerLogic() {
    for (pugi::xml_node top = xmlDoc->first_child(); top && !patternFailed_; top = top.next_sibling()) {
        for (pugi::xml_node child = top.first_child(); child && !patternFailed_; child = child.next_sibling()) {
            const std::string_view name = child.name();
            if (name == "startTime") {
                try {
                    const float seconds = ReadNumber<float>(child.child_value());
                    if (const Ref<MiniGame> game = Game())
                        game->Timing.StartTime = seconds * game->Timing.TimeMultiplier;
                } catch (const BadPattern& bad) {
                    DebugLogError(bad.what());
                    patternFailed_ = true;
                }
            } else if (name == "field") {
                ++FieldNumber;
                const pugi::xml_attribute id = child.attribute("id");
                if (debugging) {
                    currentTimeDebug = Time::Now() - startTimeDebug;
                    debugTime += fmt::format("{}\n", currentTimeDebug);
                    debugScore += fmt::format("{}\n", miniGameScore());
                    debugCourtNames += id ? fmt::format("{}\n", id.value()) : "Undefined FieldName \n";
                    Log::Info(">> Time: {}>> Score: {} || Zone {}: {}", currentTimeDebug, miniGameScore(), FieldNumber,
                              id ? id.value() : "with no id");
                }
                // This must be lowered before the reader starts. The item list is still empty
                // then, and a flag left over from the previous board would make the new one count
                // as cleared at once.
                FieldCreated = false;
                Start(GettingFieldInformation(child));
                CourtCleared = false;
                while (!CourtCleared && !patternFailed_) {
                    // An item destroyed without striking itself off would otherwise keep the board
                    // from ever being cleared.
                    ForgetVanished();
                    // Three things must hold: no items are left, the reader has finished, and the
                    // final push-up has not begun. The push-up empties the list as well, and that
                    // must not count as clearing a board.
                    if (CurrentItems.empty() && FieldCreated && !RemoveFromField) CourtCleared = true;
                    if (!CourtCleared) co_await NextFrame();
                }
                // Leaves before ClearLastInfo, so a broken pattern does not report a cleared board
                // or game.
                if (patternFailed_) break;
                // Anything after the board, even a comment, means that more is to come.
                ClearLastInfo(!child.next_sibling());
            }
            co_await NextFrame();
        }
    }
}

// Places one cell a frame, with a counter that runs on from row to row. On a court 5 wide the
// third cell of the second row is therefore number 7, provided that the first row has all five.
// Only cells with text advance the counter, so an empty place has to be written with code 0.
Routine CourtPlacer::GettingFieldInformation(pugi::xml_node field) {
    size_t counter = 0;
    try {
        for (pugi::xml_node child = field.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "bonusTime") {
                const std::vector<std::string_view> pieces = SplitAtCommas(child.child_value());
                const float seconds = ReadNumber<float>(pieces[0]);
                // Only the second piece is used, so a message ends at its first comma.
                const std::string message = pieces.size() > 1 ? std::string(pieces[1]) : "Seconds Bonus";
                if (const Ref<MiniGame> game = Game())
                    game->TransferBonusTime(seconds * game->Timing.TimeMultiplier, message);
                continue;
            }
            for (pugi::xml_node cell = child.first_child(); cell; cell = cell.next_sibling()) {
                for (pugi::xml_node text = cell.first_child(); text; text = text.next_sibling()) {
                    if (text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata) continue;
                    // Surplus cells are logged and skipped, and the reading goes on.
                    if (counter < CellPositions.size()) {
                        PlaceItems(CellPositions[counter], text.value());
                    } else {
                        DebugLogError(
                            fmt::format("The board has more cells than the court's {}", CellPositions.size()));
                    }
                    ++counter;
                    co_await NextFrame();
                }
            }
        }
    } catch (const BadPattern& bad) {
        DebugLogError(bad.what());
        // FieldCreated stays false here, so it is this flag that frees PlacerLogic from its wait.
        patternFailed_ = true;
        co_return;
    }
    // Raised only after the last cell. If the first items were collected while later ones were
    // still to come, the board would otherwise count as cleared too early.
    FieldCreated = FirstFieldCreated = true;
}

// "2,1" puts the second template at the high point, and "2,0" puts it at the low one. Fewer than
// two pieces costs just this cell, whereas a piece that is not a number throws and ends the whole
// pattern.
void CourtPlacer::PlaceItems(Vec3 position, const std::string& text) {
    const std::vector<std::string_view> pieces = SplitAtCommas(text);
    if (pieces.size() < 2) {
        Log::Error("{} : Item info is not correct!", Owner().Name());
        return;
    }
    const int code = ReadNumber<int>(pieces[0]);
    const int high = ReadNumber<int>(pieces[1]);
    // Code 0 and codes past the end of the list leave the cell empty without a message.
    if (code <= 0 || code > static_cast<int>(PlaceableItems.size())) return;
    Place(PlaceableItems[code - 1], position + Vec3(0, high > 0 ? Dimensions.HighPoint : Dimensions.LowPoint, 0));
}

void CourtPlacer::Place(const Ref<Node>& item, Vec3 position) {
    if (!item) return;
    const Ref<Node> copy = item->Copy(position, FromEuler(Dimensions.ObjectRotation));
    cCurrentItems record(copy, position, Time::Now());
    // The pickup is looked up once, here, and only of the kind that this court keeps. PushItemsUp
    // and OnFrame later rely on the record for it.
    if (KeepItemInfo == eKeepItemInformation::CoinBase) record.setCoin(PickupOf<CoinBase>(*copy));
    if (KeepItemInfo == eKeepItemInformation::PowerShards) record.setShard(PickupOf<PowerShard>(*copy));
    CurrentItems.push_back(std::move(record));
}

// Matches by the node itself and does nothing when the item is not listed. Erasing shifts the
// records, which is why loops that can lead here run over a copy of the list.
void CourtPlacer::RemoveItem(const Node& item) {
    const auto found =
        std::ranges::find_if(CurrentItems, [&](const cCurrentItems& record) { return record.item.Is(&item); });
    if (found != CurrentItems.end()) CurrentItems.erase(found);
}

void CourtPlacer::ForgetVanished() {
    std::erase_if(CurrentItems, [](const cCurrentItems& record) { return !record.item; });
}

bool CourtPlacer::IsNearTheAvatar(Vec3 point) {
    const Ref<MiniGame> game = Game();
    const MiniGameAvatar* avatar = game ? game->Avatar() : nullptr;
    return avatar && glm::distance(point, avatar->AvatarCentre()) < MinDistanceFromPlayer;
}

bool CourtPlacer::IsHeld() {
    const Ref<MiniGame> game = Game();
    return courtIsPaused || (game && game->IsPaused());
}

// One round of random drops. It waits out the delay, places its items, and then starts the next
// round as a new routine with a newly asked delay.
Routine CourtPlacer::RandomPlacement(float delay) {
    co_await Seconds(delay);
    // Switching random placement off takes effect here and ends the chain, as no further round is
    // started.
    if (!UseRandomItemPlacement) co_return;
    while (IsHeld()) co_await NextFrame();

    for (int i = 0; i < RandomItemPlacement.ItemCount(); ++i) {
        // Drops that fall due while a game holds placement are lost, not put off.
        if (isWaiting || CellPositions.empty() || PlaceableItems.empty()) continue;
        // The upper bound is left out, as the cell draw below also needs, so this gives 0 or 1.
        const float height = Dice().Range(0, 2) == 1 ? Dimensions.HighPoint : Dimensions.LowPoint;
        // Closer than that to the avatar's centre, another cell is drawn a frame later, the avatar having moved. The
        // avatar is asked for afresh each frame, as it may have gone; without one, the first cell drawn is taken.
        Vec3 candidate{0};
        // The drawn flag forces a first draw before the distance is tested. If no cell is far
        // enough away, the loop keeps drawing, one cell a frame, until the avatar moves or is
        // gone.
        for (bool drawn = false; !drawn || IsNearTheAvatar(candidate);) {
            const size_t cell = static_cast<size_t>(Dice().Range(0, CellCount()));
            candidate = CellPositions[cell] + Vec3(0, height, 0);
            drawn = true;
            co_await NextFrame();
        }
        Place(PlaceableItems[Dice().Range(0, static_cast<int>(PlaceableItems.size()))], candidate);
    }
    while (isWaiting || IsHeld()) co_await NextFrame();
    Start(RandomPlacement(RandomItemPlacement.PlaceTime()));
}

// The flag makes later calls do nothing, and it also tells PlacerLogic not to take the emptying
// list for a cleared board.
void CourtPlacer::RemoveItemsFromField() {
    if (RemoveFromField) return;
    Start(PushItemsUp());
    RemoveFromField = true;
}

Routine CourtPlacer::PushItemsUp() {
    // One speed and one wait are drawn for the whole court, so the items rise together. At 2
    // metres a second, a frame of 0.02 seconds lifts them by 0.04.
    const float speed = Dice().Range(SpeedRange.x, SpeedRange.y);
    co_await Seconds(Dice().Range(WaitRange.x, WaitRange.y));
    while (!CurrentItems.empty()) {
        ForgetVanished();
        // Over a copy: a pickup may take itself off the list while it is being disabled.
        for (const cCurrentItems& record : std::vector<cCurrentItems>(CurrentItems)) {
            // Disabling one pickup may have destroyed another item that the copy still lists.
            if (!record.item) continue;
            if (KeepItemInfo == eKeepItemInformation::CoinBase && record.coinBase) record.coinBase->DisableForPushUp();
            const Vec3 raised = record.item->Position() + Vec3(0, speed * Time::Delta(), 0);
            // Above the ceiling an item is only struck off the list, which is what lets the outer
            // loop end. Its node is not destroyed here.
            if (raised.y > Dimensions.CourtCieling) {
                RemoveItem(*record.item);
            } else {
                record.item->SetPosition(raised);
            }
        }
        co_await NextFrame();
    }
}

// Ages out randomly placed shards; other courts leave at the first line.
void CourtPlacer::OnFrame() {
    if (!UseRandomItemPlacement || KeepItemInfo != eKeepItemInformation::PowerShards) return;
    const float now = Time::Now();
    // Over a copy: each shard takes its own record off the list as it leaves.
    for (const cCurrentItems& record : std::vector<cCurrentItems>(CurrentItems)) {
        // A shard made at 10 with a lifetime of 5 goes in the first frame at or after 15. While a
        // game holds placement, age does not count and every listed shard is sent off.
        if (!isWaiting && now < record.createTime + RandomItemPlacement.ItemLifeTime) continue;
        if (record.powerShard) record.powerShard->RemoveFromField();
    }
}

}  // namespace hoplark
