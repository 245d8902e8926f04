// The blender of the fruit game on Medium and Hard: its orders for chains of given colours and lengths, the liquids
// that mix as each is met, and the smoothie, with its points and, on Hard, its seconds, once all of a set are met.
#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "core/events/FlumboEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

// A set's orders each take a different one of four colours, so this must not pass 4: a fifth order
// would pick from an empty list.
constexpr int kMostOrders = 3;         // sets of one, two and three orders follow each other
constexpr float kBlendWait = 0.5f;     // seconds from an order met to its fruit in the blender
constexpr int kMixFrames = 30;         // frames over which two liquids mix
constexpr float kSmoothieWait = 2;     // seconds from the last order met to the smoothie's points
constexpr float kBlenderDone = 2;      // mission-pause seconds at which the blender pours
constexpr float kLiquidsGone = 3.55f;  // and at which its liquids are gone
constexpr float kSmoothieBase = 500;   // points of a smoothie, and per smoothie mixed before it
constexpr float kSmoothieStep = 100;

/// The colour of a fruit's juice.
Color Juice(GemType type) {
    const auto bytes = [](int r, int g, int b) { return Color{r / 255.f, g / 255.f, b / 255.f, 1}; };
    switch (type) {
        case GemType::Red: return bytes(239, 34, 50);
        case GemType::Green: return bytes(108, 179, 100);
        case GemType::Yellow: return bytes(255, 255, 100);
        // Orange lands here, as would any value not named above.
        default: return bytes(254, 112, 61);
    }
}

}  // namespace

// The size of the set just finished decides the next, so currentMissions must stay filled until
// the clear below: 0 or 3 orders lead to one, 1 to two, 2 to three. Each return to a single order
// raises maxMissionAmount by one, up to the number of cells, so from 4 the first order asks for 5.
void GemGame::MakeMission() {
    const int c = static_cast<int>(currentMissions.size()) % kMostOrders;
    const int cells = courtPlacer ? courtPlacer->CellCount() : Width() * Height();
    if (c == 0) maxMissionAmount = std::clamp(maxMissionAmount + 1, 0, cells);

    std::array<int, static_cast<size_t>(GemType::Nb)> counts{};
    for (int column = 0; column < Width(); ++column) {
        for (int row = 0; row < Height(); ++row) {
            const FieldGem* gem = Field(column, row);
            if (gem && gem->currentGem != GemType::Empty) ++counts[static_cast<size_t>(gem->currentGem)];
        }
    }
    // Only a smaller count replaces the last one, so a tie goes to the colour that comes first,
    // and a colour missing from the field wins with 0. If no count is below the number of cells,
    // lowestAmount keeps its earlier value.
    int fewest = cells;
    for (int colour = 0; colour < static_cast<int>(GemType::Nb); ++colour) {
        if (counts[colour] < fewest) {
            fewest = counts[colour];
            lowestAmount = static_cast<GemType>(colour);
        }
    }
    DebugLog(fmt::format("{},{}", static_cast<int>(lowestAmount), fewest));

    currentMissions.clear();
    if (fluidA) fluidA->Owner().SetActive(false);
    if (fluidB) fluidB->Owner().SetActive(false);
    std::vector<GemType> open{GemType::Red, GemType::Green, GemType::Yellow, GemType::Orange};
    const int m = maxMissionAmount;
    int othersAsk = 0;
    for (int i = 0; i <= c; ++i) {
        GemMission mission;
        // The last order takes what remains of the set's total, which leaves it one below the
        // order before it. With m at 5, one order asks for 5, two ask for 4 and 3, and three ask
        // for 4, 3 and 2.
        mission.amount = i < c ? m - (i + 1) : m * (c + 1) - 3 * c - othersAsk;
        othersAsk += mission.amount;
        int pick = Dice().Range(0, static_cast<int>(open.size()));
        // The first order never asks for the colour that the field holds least of.
        while (i == 0 && open[pick] == lowestAmount && open.size() > 1)
            pick = Dice().Range(0, static_cast<int>(open.size()));
        mission.type = open[pick];
        // Taking the colour out keeps the colours of a set distinct, so one chain can meet at most
        // one order.
        open.erase(open.begin() + pick);
        DebugLog(fmt::format("order {}", static_cast<int>(mission.type)));
        currentMissions.push_back(mission);
    }
    for (int i = 0; i < static_cast<int>(missionImages.size()); ++i) {
        const Ref<Node>& icon = missionImages[i];
        if (!icon) continue;
        if (i >= static_cast<int>(currentMissions.size())) {
            icon->SetActive(false);
            continue;
        }
        const GemMission& mission = currentMissions[i];
        icon->SetActive(true);
        if (const Ref<Image> picture = icon->Get<Image>()) {
            const auto colour = static_cast<size_t>(mission.type);
            if (colour < currentGemIcons.size()) picture->Picture = currentGemIcons[colour];
        }
        if (const Ref<Animator> animation = icon->Get<Animator>()) animation->SetTrigger("Reset");
        if (icon->ChildCount() > 0) {
            if (const Ref<Label> label = icon->Child(0)->Get<Label>()) label->Text = fmt::format("{}X", mission.amount);
        }
    }
    // What is left in open is asked for by no order, so holding one of these colours back starves
    // none of them. Orders for red and green leave yellow or orange; three orders leave a single
    // choice.
    missionExclude = open.empty() ? GemType::Empty : open[Dice().Range(0, static_cast<int>(open.size()))];
}

void GemGame::CheckMissions(int amount, GemType type) {
    bool left = false;
    // The loop runs on after a match because it must also learn whether another order is still
    // unmet. A chain of 6 red meets an order for 4 red, while an unmet order for 3 green keeps the
    // smoothie waiting.
    for (int i = 0; i < static_cast<int>(currentMissions.size()); ++i) {
        GemMission& mission = currentMissions[i];
        if (!mission.fulfilled && mission.type == type && mission.amount <= amount) {
            // Set before the routine starts, so that a later chain of the same colour does not
            // blend this order twice.
            mission.fulfilled = true;
            if (i < static_cast<int>(missionImages.size()) && missionImages[i]) {
                const Ref<Node>& icon = missionImages[i];
                if (const Ref<Animator> animation = icon->Get<Animator>()) animation->SetTrigger("Blend");
                if (icon->ChildCount() > 0) {
                    if (const Ref<Label> label = icon->Child(0)->Get<Label>()) label->Text.clear();
                }
            }
            Start(Blend(i));
        }
        left = left || !mission.fulfilled;
    }
    if (left) return;
    DebugLog("Mission Complete");
    Start(Smoothie());
}

Routine GemGame::Blend(int mission) {
    co_await Seconds(kBlendWait);
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("DezodEdodBlender");
    // The index is checked after the wait, as the orders can change while the routine is
    // suspended.
    if (mission >= static_cast<int>(currentMissions.size())) co_return;
    const Color colour = Juice(currentMissions[mission].type);
    const Ref<Node> icon = mission < static_cast<int>(missionImages.size()) ? missionImages[mission] : Ref<Node>();
    if (!fluidA) co_return;
    // A hidden fluidA means that the blender is empty: the set's first juice fills it unmixed.
    // Later ones show in fluidB first and then blend into fluidA.
    if (!fluidA->Owner().IsActive()) {
        fluidA->Tint = colour;
        fluidA->Owner().SetActive(true);
        if (icon) icon->SetActive(false);
        co_return;
    }
    if (fluidB) {
        fluidB->Tint = colour;
        fluidB->Owner().SetActive(true);
    }
    // Taken before fluidA is given the new colour below, which would lose the old one. Red (239,
    // 34, 50) and yellow (255, 255, 100) give about (247, 145, 75). A third juice makes up half of
    // the result, since it meets the mix of the first two.
    const Color mixed = Lerp(colour, fluidA->Tint, 0.5f);
    co_await Seconds(kBlendWait);
    if (!fluidA) co_return;
    fluidA->Tint = colour;
    if (fluidB) fluidB->Owner().SetActive(false);
    for (int i = 0; i < kMixFrames && fluidA; ++i) {
        fluidA->Tint = Lerp(colour, mixed, static_cast<float>(i) / kMixFrames);
        co_await EndOfFrame();
    }
    if (icon) icon->SetActive(false);
}

Routine GemGame::Smoothie() {
    // The pause starts here and not after the wait below, so MissionPauseStep is already counting
    // while the points are pending.
    nextMissionTick = 0;
    waitingForMission = true;
    if (const Ref<PlayerStats> stats = Stats()) ++stats->smoothiesMade;
    if (timeBoost) {
        // ZoneCount does not include this smoothie yet: the first adds AddTimeSteps alone, the
        // second 2 more, the third 4 more.
        TransferBonusTime(Timing.AddTimeSteps + 2.f * static_cast<float>(Timing.ZoneCount), " Seconds Added");
    }
    co_await Seconds(kSmoothieWait);
    if (const Ref<SoundPoolManager> sounds = Manager()) sounds->PlaySoundPushed("ZoneCleared");
    ++Timing.ZoneCount;
    const std::string text = fmt::format("Smoothie {} mixed!", Timing.ZoneCount);
    if (Timing.ClearZoneEventText) Timing.ClearZoneEventText->Text = text;
    if (Timing.CleareZoneEventTextDup) Timing.CleareZoneEventTextDup->Text = text;
    // ZoneCount now includes this smoothie, so the first pays 1 * 100 + 500 = 600 points and the
    // second 700.
    AddScore(static_cast<float>(Timing.ZoneCount) * kSmoothieStep + kSmoothieBase);
    FireEvent(FlumboEventTriggerType::ClearBoard);
    if (timeBoost) Start(BonusTimeSequence());
    if (smoothieText) smoothieText->Text = fmt::format("{}", Timing.ZoneCount + 1);
}

void GemGame::MissionPauseStep() {
    if (!waitingForMission) return;
    const float before = nextMissionTick;
    nextMissionTick += Time::Delta();
    // Comparing the tick before and after the step fires the trigger on the one frame that crosses
    // the mark, whatever the frame rate.
    if (nextMissionTick > kBlenderDone && before <= kBlenderDone) {
        // The tick skips a second here, so later marks come a second sooner in played time: the
        // liquids go about 2.55 seconds after the pause began, and a missionDelay of 4 ends after
        // about 3.
        nextMissionTick += 1;
        if (const Ref<Node> blender = fluidA ? fluidA->Owner().Parent() : Ref<Node>()) {
            if (const Ref<Animator> animation = blender->Get<Animator>()) animation->SetTrigger("Complete");
        }
    }
    if (nextMissionTick > kLiquidsGone) {
        if (fluidA) fluidA->Owner().SetActive(false);
        if (fluidB) fluidB->Owner().SetActive(false);
    }
    // MakeMission hides the liquids too, so they are gone by the new orders even with a
    // missionDelay shorter than kLiquidsGone.
    if (nextMissionTick > missionDelay) {
        waitingForMission = false;
        MakeMission();
    }
}

}  // namespace hoplark
