// What the trick game shows while it is played: the jump's multiplier and running score, the newest trick's name, the
// swipe's precision band with its star, the list of the jump's earlier tricks, the puff that says a trick can no longer
// fail, and the messages of a failed or a repeated trick.
#include <fmt/format.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/rezurereze/RezureReze.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

constexpr float kDuplicateBarScale = 0.8f;
constexpr float kListLineHold = 0.5f;   ///< seconds before a line of the trick list fades
constexpr float kStatusColourRate = 4;  ///< a second, from white to the band's colour
constexpr float kStarRate = 5;          ///< a second, out and back
constexpr float kBubbleSeconds = 1.5f;  ///< how long a timing bubble lives, which outlasts its particles

// Does nothing for a missing animator, one that is not live or an unknown state, so callers need
// no checks of their own.
void Play(const Ref<Animator>& animation, std::string_view state) {
    if (animation && animation->IsLive() && animation->HasState(state)) animation->Play(state);
}

Ref<Animator> AnimatorOf(const Ref<Node>& node) {
    return node ? node->Get<Animator>() : Ref<Animator>();
}

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// The clamp lets callers pass a counter that keeps growing, as StatusColorLerp does, and still end
// exactly on the target colour.
Color Blend(Color from, Color to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return Color(Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t));
}

}  // namespace

// Looks up the labels and animators that the display uses later, then hides the parts that wait
// for a trick. MultiplierText and currentTrickNameText are searched for only if still empty, and
// inactive children are included because these objects may be hidden.
void RezureReze::PrepareDisplay() {
    cInterface& ui = Interface;
    if (!ui.MultiplierText && ui.Multiplier) ui.MultiplierText = ui.Multiplier->Find<Label>(Include::Inactive);
    if (!ui.currentTrickNameText && ui.CurrentTrickName) {
        ui.currentTrickNameText = ui.CurrentTrickName->Find<Label>(Include::Inactive);
    }
    if (ui.currentTrickScore) {
        ui.currentTrickScore->Owner().SetActive(false);
        if (const Ref<Node> parent = ui.currentTrickScore->Owner().Parent()) {
            ui.currentTrickScoreStateMachine = parent->Get<Animator>();
        }
    }
    Show(ui.TrickListObject, false);
    if (ui.StatusText) ui.StatusTextText = ui.StatusText->Find<Label>(Include::Inactive);
    if (ui.StatusProcentage) ui.StatusProcentageText = ui.StatusProcentage->Find<Label>(Include::Inactive);
    ui.StatusStateMachine = AnimatorOf(ui.StatusObject);
    Show(ui.StatusObject, false);
    Show(ui.MultiTrickObject, false);
    // The child count is checked before Child(0) is read; the front label simply stays empty if
    // there is no child.
    if (ui.CurrentTrickSlideIn && ui.CurrentTrickSlideIn->Owner().ChildCount() > 0) {
        ui.CurrentTrickSlideInFront = ui.CurrentTrickSlideIn->Owner().Child(0)->Get<Label>();
    }
    if (ui.currentTrickNameText) ui.currentTrickNameText->Text.clear();
    if (const Ref<Image> bar = CheerMeter.Boostbar) {
        // The duplicate is placed under the bar itself, so its scale of 0.8 comes on top of the
        // bar's own.
        const Ref<Node> copy = bar->Owner().Copy(bar->Owner());
        copy->SetLocalScale(bar->Owner().LocalScale() * kDuplicateBarScale);
        FillBarDuplicate = copy->Get<Image>();
        if (FillBarDuplicate) FillBarDuplicate->FillAmount = 0;
    }
}

// Brings the display in line with the jump once per frame. A changed SessionJump resets ActiveTime
// to 0, and that zero makes the status pop up further down in the same step; the time is added
// only at the end.
void RezureReze::DisplayStep() {
    cInterface& ui = Interface;
    if (SessionJump != intMultiJump) {
        intMultiJump = SessionJump;
        // A single trick shows no multiplier; from the second on the label reads "2X", "3X" and so
        // on.
        const bool multi = intMultiJump > 1;
        Show(ui.Multiplier, multi);
        Show(ui.MultiTrickObject, multi);
        if (ui.MultiplierText) ui.MultiplierText->Text = multi ? fmt::format("{}X", intMultiJump) : "";
        StatusColorLerp = 0;
        ActiveTime = 0;
    }
    Show(ui.TrickListObject, true);
    if (!CurrentTricks.empty() && ui.currentTrickNameText) {
        ui.currentTrickNameText->Text = CurrentTricks.back().TrickInfo.TrickDisplayName;
    }

    if (CurrentTricks.empty()) {
        if (TrickScoreVisible) {
            Play(ui.currentTrickScoreStateMachine, "ScoreFadeOut");
            // Back to one, so that the second trick of the next jump bumps the score again.
            lastTricksCount = 1;
            TrickScoreVisible = false;
        }
        // After the landing the status stays up until StatusTime has passed, and StatusHide lets
        // the slide down start only once.
        if (ActiveTime > ui.StatusTime && !StatusHide) {
            Play(ui.StatusStateMachine, "SwipeStatusDown");
            StatusHide = true;
        }
    } else {
        // Must come before the score text below, which shows the CurrentScore it computes.
        TrickProgress();
        const PlayerControllerTrickJump* controller = Controller();
        const float length = controller ? controller->TrickLength : 0;
        const float ratio = length > 0 ? TraceTrickTime / length : 0;
        // SwipedScreen arms the flag and the first frame past the threshold clears it, giving at
        // most one puff per swipe. With a limit of 50 and a trick of 0.8 seconds that is just
        // after 0.4 seconds.
        if (spawnNewTimingParticle && ratio > TrickTimingFailPercentage / 100) {
            spawnNewTimingParticle = false;
            if (TimingBubble && controller && controller->HipJoint) {
                const Ref<Node> bubble =
                    TimingBubble->Copy(controller->HipJoint->Position(), kNoRotation, controller->HipJoint);
                bubble->SetActive(true);
                bubble->Destroy(kBubbleSeconds);
            }
        }
        const int entries = static_cast<int>(CurrentTricks.size());
        // The first trick fades the score in; later ones bump it when the number of entries has
        // grown.
        if (!TrickScoreVisible) {
            if (ui.currentTrickScore) ui.currentTrickScore->Owner().SetActive(true);
            Play(ui.currentTrickScoreStateMachine, "ScoreFadeIn");
            TrickScoreVisible = true;
        } else if (entries > lastTricksCount) {
            Play(ui.currentTrickScoreStateMachine, "ScoreBump");
            lastTricksCount = entries;
        }
        // Adds the endings of the earlier tricks to the running points: 120, 80 and 45.4 show as
        // 245. The multiplier is not included. After a failure the text stays as it was last
        // written.
        if (!trickFail && ui.currentTrickScore) {
            float sum = CurrentScore;
            for (int i = 0; i + 1 < entries; ++i) {
                const cCurrentTricks& entry = CurrentTricks[static_cast<size_t>(i)];
                if (entry.TrickEnding) sum += entry.TrickEnding->EndScore;
            }
            ui.currentTrickScore->Text = fmt::format("{}", static_cast<int64_t>(std::nearbyint(sum)));
        }
        if (ActiveTime == 0) {
            Show(ui.StatusObject, true);
            Play(ui.StatusStateMachine, "SwipeStatusPopUp");
            StatusColorLerp = 0;
            StatusHide = false;
        }
        if (ui.SwipeStatus) StatusStep(CurrentTricks.back());
    }
    ActiveTime += Time::Delta();
}

void RezureReze::StatusStep(const cCurrentTricks& newest) {
    cInterface& ui = Interface;
    const float rate = std::nearbyint(newest.SwipeInfo.PerfectionRate);
    // Runs once per pop-up, when StatusTime is over; StatusHide then lets later frames fall
    // through to the text below.
    if (ActiveTime > ui.StatusTime && !StatusHide) {
        StatusHide = true;
        // Any star still moving is stopped first, or two routines would write the same scale and
        // alpha.
        starAnimated.Stop();
        // The peak grows with precision: a rate of 80 gives 0.9, and 100 gives the full size of 1.
        starAnimated = Start(StarAnimation(0.5f, rate / 100 * 0.5f + 0.5f));
        return;
    }
    // DisplayStep sets this to 0 for a new status, so the tint takes a quarter of a second from
    // white to the band's colour.
    StatusColorLerp += Time::Delta() * kStatusColourRate;
    if (ui.StatusTextText) ui.StatusTextText->Text = newest.SwipeInfo.StatusDisplayName;
    if (ui.StatusProcentageText) ui.StatusProcentageText->Text = fmt::format("{}%", static_cast<int>(rate));
    // A table of fewer than two bands has no top band to glow for.
    if (ui.StatusImageGlow && SwipeStatus.size() >= 2) {
        // Compares with the limit of the band below the top one: for ranges 50, 80 and 100 the
        // glow starts at 81, not at 80.
        ui.StatusImageGlow->Owner().SetActive(rate > SwipeStatus[SwipeStatus.size() - 2].range);
    }
    const Color colour = Blend(Color(1, 1, 1, 1), newest.SwipeInfo.StatusColor, StatusColorLerp);
    for (const Ref<Label>& label : {ui.StatusTextText, ui.StatusProcentageText}) {
        if (label) label->Tint = colour;
    }
}

// Moves the star from origin to target and back, a fifth of a second each way, using one value for
// both scale and alpha. The image is tested after each wait, as it may be gone by then.
Routine RezureReze::StarAnimation(float origin, float target) {
    const Ref<Image> star = Interface.StatusImageStar;
    if (!star) co_return;
    const auto set = [&star](float value) {
        star->Owner().SetLocalScale(Vec3(value));
        star->Tint.a = value;
    };
    set(origin);
    float t = 0;
    while (t < 1) {
        t = std::min(t + Time::Delta() * kStarRate, 1.f);
        if (!star) co_return;
        set(Lerp(origin, target, t));
        co_await NextFrame();
    }
    while (t > 0) {
        t = std::max(t - Time::Delta() * kStarRate, 0.f);
        if (!star) co_return;
        set(Lerp(origin, target, t));
        co_await NextFrame();
    }
    // Writes the starting value once more, so the star ends exactly where it began.
    if (star) set(origin);
}

Running RezureReze::AddToTrickList(cCurrentTricks& Trick) {
    // Tells LandReset that this trick already has its line, so the last trick is not listed twice.
    Trick.Placed = true;
    return Start(TrickListLine(Trick.TrickInfo.TrickDisplayName));
}

// Takes the name by value because the routine outlives the entry it came from, which LandReset
// clears right after the start.
Routine RezureReze::TrickListLine(std::string name) {
    const Ref<Node> line = Interface.prevTrickDup;
    if (!line) co_return;
    const Ref<Node> copy = line->Copy(line->Parent());
    const Ref<Label> label = copy->Find<Label>(Include::Inactive);
    if (label) label->Text = name;
    copy->SetActive(true);
    co_await Seconds(kListLineHold);
    // Alpha falls by one a second, so an opaque line lasts about a second after the hold. Without
    // a label the copy is removed directly after the hold.
    while (copy && label && label->Tint.a >= 0) {
        label->Tint.a -= Time::Delta();
        co_await NextFrame();
    }
    if (copy) copy->Destroy();
}

void RezureReze::SlideInTrickName(const std::string& name) {
    cInterface& ui = Interface;
    if (ui.CurrentTrickSlideIn) ui.CurrentTrickSlideIn->Text = name;
    if (ui.CurrentTrickSlideInFront) ui.CurrentTrickSlideInFront->Text = name;
    if (!ui.CurrentTrickSlideIn) return;
    if (const Ref<Node> parent = ui.CurrentTrickSlideIn->Owner().Parent()) {
        // Switched on before Play, which skips an animator that is not live.
        parent->SetActive(true);
        Play(parent->Get<Animator>(), "BoardClearedAnim");
    }
}

void RezureReze::ShowMessage(const Ref<Node>& message) {
    if (!message) return;
    message->SetActive(true);
    // A message pops up with the trigger "Show", and pops up again if it comes again while it shows.
    if (const Ref<Animator> animation = message->Get<Animator>(); animation && animation->HasParameter("Show")) {
        animation->SetTrigger("Show");
    }
}

// Has to follow the last DisplayStep, which would otherwise show the trick list again. The score
// and timer are not hidden but play their own closing states.
void RezureReze::DisableElements() {
    cInterface& ui = Interface;
    if (ui.MultiplierText) ui.MultiplierText->Text.clear();
    Show(ArrowParent, false);
    Play(Scoring.ScoreAnimation, Scoring.Anim_End);
    Play(Timing.TimerAnimation, Timing.Anim_End);
    Show(ui.TrickListObject, false);
    Show(ui.MultiTrickObject, false);
    Show(ui.StatusObject, false);
}

}  // namespace hoplark
