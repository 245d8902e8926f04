// What the chain game shows while it is played: the chain's multiplier, the points of each trick in the score grid,
// the names of the chain's tricks, the newest swipe's band, the banner of a new best of linked tricks, the messages
// of a broken or a full chain, and the tint that tells how far the trick in the air has played.
#include <fmt/format.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Label.h"
#include "games/zevodarud/FoamFlips.h"

namespace hoplark {
namespace {

// A null node is passed over, so callers need no check for interface parts left unset.
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Rounds before the cast, which alone would cut the fraction off: 149.6 gives "150". In the
// default rounding mode exact halves go to the even neighbour, so 2.5 gives "2".
std::string Points(float points) {
    return fmt::format("{}", static_cast<int64_t>(std::nearbyint(points)));
}

// Inactive labels are searched too, because the nodes asked about may already be hidden.
Ref<Label> LabelOn(const Ref<Node>& node) {
    return node ? node->Find<Label>(Include::Inactive) : Ref<Label>();
}

}  // namespace

// Looks up a label only where none is set yet, so assigned ones win, then hides the parts that
// UIDisplay opens as the chain grows. prevScoreDup and prevTrickDup also serve as the templates
// that ShowScores and ShowTrickList copy.
void FoamFlips::PrepareDisplay() {
    cInterface& ui = Interface;
    if (!ui.MultiplierText) ui.MultiplierText = LabelOn(ui.Multiplier);
    if (!ui.CurrentScoreText) ui.CurrentScoreText = LabelOn(ui.CurrentScore);
    if (!ui.prevScoreDupText) ui.prevScoreDupText = LabelOn(ui.prevScoreDup);
    if (!ui.currentTrickNameText) ui.currentTrickNameText = LabelOn(ui.CurrentTrickName);
    if (!ui.StatusTextText) ui.StatusTextText = LabelOn(ui.StatusText);
    if (!ui.StatusProcentageText) ui.StatusProcentageText = LabelOn(ui.StatusProcentage);
    if (ui.GridPanel) ui.GridPanel->Columns = MaxCombo;
    if (ui.UseTrickTimingColor && ui.TrickTimingObject && !ui.TrickTimingImage) {
        ui.TrickTimingImage = ui.TrickTimingObject->Get<Image>();
    }
    for (const Ref<Node>& hidden :
         {ui.Multiplier, ui.CurrentScore, ui.prevScoreDup, ui.TrickListObject, ui.CurrentTrickName, ui.StatusObject,
          ui.MultiTrickObject, ui.ChainBrokenObject, ui.ChainMaxObject}) {
        Show(hidden, false);
    }
    if (ui.prevTrickDup) ui.prevTrickDup->SetActive(false);
}

// ActiveTime counts the seconds since the multiplier last changed and drives the timeouts here and
// in ShowStatus. It grows at the end of the call, so this has to run once a frame, and the frame
// of a change still sees exactly 0, which ShowStatus waits for.
void FoamFlips::UIDisplay(float LastTrickProcentage) {
    cInterface& ui = Interface;
    // Three tricks with a MultiJump of 2 give 5 and the text "5X"; at 1 or less the multiplier is
    // hidden.
    const int multiplier = static_cast<int>(CurrentTricks.size()) + MultiJump;
    if (multiplier != lastScoreMultiplier) {
        lastScoreMultiplier = multiplier;
        Show(ui.Multiplier, multiplier > 1);
        if (ui.MultiplierText && multiplier > 1) ui.MultiplierText->Text = fmt::format("{}X", multiplier);
        ActiveTime = 0;
    }
    // intMultiJump keeps the last MultiJump announced and is not lowered here, so an equal or
    // smaller one brings no banner.
    if (MultiJump > intMultiJump) {
        if (ui.MultiplierText && ui.MultiTrickObject) {
            if (const Ref<Image> banner = ui.MultiTrickObject->Get<Image>()) ui.MultiplierText->Tint = banner->Tint;
        }
        Show(ui.MultiTrickObject, true);
        intMultiJump = MultiJump;
    }
    // The banner goes first and the multiplier keeps its colour a little longer.
    if (ActiveTime > ui.MultiTrickTime) Show(ui.MultiTrickObject, false);
    if (ActiveTime > ui.MultiplierTrickTime && ui.MultiplierText) ui.MultiplierText->Tint = Color(1, 1, 1, 1);

    // The other branch needs at least one trick, since its three methods read
    // CurrentTricks.back().
    if (CurrentTricks.empty()) {
        for (const Ref<Node>& hidden :
             {ui.CurrentScore, ui.prevScoreDup, ui.TrickListObject, ui.CurrentTrickName, ui.StatusObject}) {
            Show(hidden, false);
        }
        ClearCopies();
    } else {
        Show(ui.CurrentScore, true);
        ShowScores(LastTrickProcentage);
        ShowTrickList();
        ShowStatus();
    }
    // Kept outside the branches, because a break may be reported when the chain is already empty.
    ShowChainMessage();
    ActiveTime += Time::Delta();
}

// The lists are emptied along with the nodes: ShowScores and ShowTrickList start copying at the
// list's size, so stale entries would keep the next chain's first tricks from getting copies.
void FoamFlips::ClearCopies() {
    cInterface& ui = Interface;
    for (const Ref<Node>& copy : ui.prevScoreDups) {
        if (copy) copy->Destroy();
    }
    ui.prevScoreDups.clear();
    for (const Ref<Label>& copy : ui.prevTrickDupText) {
        if (copy) copy->Owner().Destroy();
    }
    ui.prevTrickDupText.clear();
}

// Without UseScoreList one label shows the sum of the chain; with it the newest score, the one
// before and the older ones have nodes of their own. The progress is a percentage of the newest
// trick.
void FoamFlips::ShowScores(float progress) {
    cInterface& ui = Interface;
    const cCurrentTricks& newest = CurrentTricks.back();
    const Vec2 range = newest.TrickInfo.ScoreRange;
    // A range of 100 to 300 at 50 percent gives 200. Progress above 100 is held there, so the
    // score stops at range.y.
    const float running = range.x + std::min(progress, 100.f) / 100 * (range.y - range.x);
    const size_t entries = CurrentTricks.size();
    if (!ui.UseScoreList) {
        float sum = running;
        // The newest trick is left out, as its running score is in the sum already; an earlier one
        // without an ending adds nothing.
        for (size_t i = 0; i + 1 < entries; ++i) {
            if (CurrentTricks[i].TrickEnding) sum += CurrentTricks[i].TrickEnding->EndScore;
        }
        // Both sides are rounded, so a step from 149.6 to 150.2 leaves the label alone.
        if (std::nearbyint(sum) != LastDisplayScore || !ui.CurrentScoreText || ui.CurrentScoreText->Text.empty()) {
            LastDisplayScore = std::nearbyint(sum);
            if (ui.CurrentScoreText) ui.CurrentScoreText->Text = Points(LastDisplayScore);
        }
        if (entries >= 2 && ui.CurrentScoreText && CurrentTricks[entries - 2].TrickEnding) {
            ui.CurrentScoreText->Tint = CurrentTricks[entries - 2].TrickEnding->StatusColor;
        }
        return;
    }
    if (ui.CurrentScoreText) ui.CurrentScoreText->Text = Points(progress >= 100 ? range.y : running);
    if (entries < 2) {
        Show(ui.prevScoreDup, false);
        for (const Ref<Node>& copy : ui.prevScoreDups) {
            if (copy) copy->Destroy();
        }
        ui.prevScoreDups.clear();
        return;
    }
    const cCurrentTricks& previous = CurrentTricks[entries - 2];
    if (ui.prevScoreDupText && previous.TrickEnding) {
        ui.prevScoreDupText->Text = Points(previous.TrickEnding->EndScore);
        ui.prevScoreDupText->Tint = previous.TrickEnding->StatusColor;
    }
    Show(ui.prevScoreDup, true);
    if (!ui.prevScoreDup) return;
    // The older tricks keep a copy each, in the order of the chain, and the second-newest stays last of them.
    for (size_t i = ui.prevScoreDups.size(); i + 2 < entries; ++i) {
        // With five tricks the copies hold tricks 0 to 2, prevScoreDup holds 3 and CurrentScore 4.
        // If two copies exist already, the loop starts at 2 and makes just one.
        const Ref<Node> copy = ui.prevScoreDup->Copy(ui.prevScoreDup->Parent());
        copy->SetLocalScale(Vec3(1));
        copy->SetSiblingIndex(ui.prevScoreDup->SiblingIndex());
        if (const Ref<Label> label = LabelOn(copy); label && CurrentTricks[i].TrickEnding) {
            label->Text = Points(CurrentTricks[i].TrickEnding->EndScore);
            label->Tint = CurrentTricks[i].TrickEnding->StatusColor;
        }
        ui.prevScoreDups.push_back(copy);
    }
}

// While the trick runs, its name stands in CurrentTrickName and the earlier names in copies. In
// EndState that label is hidden, so the newest trick gets a copy as well.
void FoamFlips::ShowTrickList() {
    cInterface& ui = Interface;
    const bool ending = GameState == eGameStates::EndState;
    Show(ui.TrickListObject, true);
    Show(ui.CurrentTrickName, !ending);
    if (ui.currentTrickNameText) ui.currentTrickNameText->Text = CurrentTricks.back().TrickInfo.TrickDisplayName;
    const size_t entries = CurrentTricks.size();
    if (!ui.prevTrickDup) return;
    if (entries < 2 && !ending) {
        ui.prevTrickDup->SetActive(false);
        for (const Ref<Label>& copy : ui.prevTrickDupText) {
            if (copy) copy->Owner().Destroy();
        }
        ui.prevTrickDupText.clear();
        return;
    }
    // Four tricks give three copies during play and four at the end; the loop adds those still
    // lacking.
    const size_t listed = ending ? entries : entries - 1;
    for (size_t i = ui.prevTrickDupText.size(); i < listed; ++i) {
        const Ref<Node> copy = ui.prevTrickDup->Copy(ui.prevTrickDup->Parent());
        copy->SetLocalScale(ui.prevTrickDup->LocalScale());
        const Ref<Label> label = LabelOn(copy);
        if (!label) continue;
        label->Text = CurrentTricks[i].TrickInfo.TrickDisplayName;
        copy->SetActive(true);
        ui.prevTrickDupText.push_back(label);
    }
}

void FoamFlips::ShowStatus() {
    cInterface& ui = Interface;
    // Opened only in the frame the multiplier changed. Once the timeout below has hidden it, it
    // stays hidden until the next change.
    if (ui.StatusObject && !ui.StatusObject->IsActiveSelf() && ActiveTime == 0) ui.StatusObject->SetActive(true);
    if (!ui.SwipeStatus) return;
    if (ActiveTime > ui.StatusTime) {
        Show(ui.StatusObject, false);
        return;
    }
    const cSwipeInfo& swipe = CurrentTricks.back().SwipeInfo;
    if (ui.StatusTextText) {
        ui.StatusTextText->Text = swipe.StatusDisplayName;
        ui.StatusTextText->Tint = swipe.StatusColor;
    }
    if (ui.StatusProcentageText) {
        ui.StatusProcentageText->Text = fmt::format("{}%", Points(swipe.PerfectionRate));
        ui.StatusProcentageText->Tint = swipe.StatusColor;
    }
}

// Takes the flag down before anything else, so one break gives one message, and a missing message
// node is not tried again.
void FoamFlips::ShowChainMessage() {
    if (!ChainBroken) return;
    ChainBroken = false;
    // By the length of the chain that broke: in play against the clock it is cleared before the message shows.
    const Ref<Node> message = brokenLength_ < MaxCombo ? Interface.ChainBrokenObject : Interface.ChainMaxObject;
    if (!message) return;
    message->SetActive(true);
    // A message pops up with the trigger "Show", and again if it comes again while it shows.
    if (const Ref<Animator> animation = message->Get<Animator>(); animation && animation->HasParameter("Show")) {
        animation->SetTrigger("Show");
    }
    Start(HideObjectOverTime(message, Interface.ChainScreenTime));
}

// Blends between the entries of JumpStatus, which must be sorted by rising range. With ranges 40
// and 80, a ColorPro of 50 picks the second entry and t = 10 / 40 = 0.25, a quarter of the way
// from the first colour. Below the first range the first colour stands unblended.
void FoamFlips::UIColorDisplay(float ColorPro) {
    cInterface& ui = Interface;
    if (!ui.TrickTimingImage || JumpStatus.empty()) return;
    Color colour(0, 0, 0, 1);
    if (ColorPro <= 0) {
        colour = JumpStatus.front().statusColor;
    } else if (ColorPro >= 100) {
        colour = JumpStatus.back().statusColor;
    } else {
        for (size_t i = 0; i < JumpStatus.size(); ++i) {
            if (JumpStatus[i].range < ColorPro) continue;
            colour = JumpStatus[i].statusColor;
            if (i > 0) {
                const cCondition& previous = JumpStatus[i - 1];
                const float span = JumpStatus[i].range - previous.range;
                const float t = span > 0 ? (ColorPro - previous.range) / span : 1;
                colour = Lerp(previous.statusColor, colour, t);
            }
            break;
        }
    }
    // Set after the blend, so the alpha of the status colours has no effect.
    colour.a = ui.TrickTimingAlpha;
    ui.TrickTimingImage->Tint = colour;
    Show(ui.TrickTimingObject, !CurrentTricks.empty());
}

}  // namespace hoplark
