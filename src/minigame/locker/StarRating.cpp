/*
 * Runs the star count as a chain of phases, of which OnFrame picks one each frame: show the bar,
 * step it, finish, hand over. ActivateStars gathers the result and the thresholds into a new bar_
 * and arms the chain; isActivated_, isEnabled_ and hasScoreBumped_ tell the phases apart, so they
 * have to change together. The tick sound runs beside the chain as a routine of its own, which
 * reads the fill and the stars from bar_ and stops when isActivated_ is cleared.
 */
#include "minigame/locker/StarRating.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "minigame/locker/CarriedResult.h"
#include "minigame/locker/LockerHandeler.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr float kTickPitchRise = 0.5f;  ///< on top of the fill's, for each star reached
constexpr float kSlowestTick = 0.1f;    ///< seconds between ticks of an empty bar
constexpr float kFastestTick = 0.02f;   ///< and of a full one

// The clamp on t keeps the result between a and b, even for a fill outside 0 to 1.
float Blend(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

std::string Formatted(const std::string& format, float score) {
    // Only the number of zeros in the format counts: "0000000" turns 1234 into 0001234. A format
    // without zeros still gives a width of 1, and a score with more digits than zeros is shown
    // whole. The fraction of the score is dropped.
    const auto digits = static_cast<int>(std::count(format.begin(), format.end(), '0'));
    return fmt::format("{:0{}d}", static_cast<int>(score), std::max(digits, 1));
}

}  // namespace

void StarRating::cFillBehavior::cTimeFill::Describe(Schema<cTimeFill>& type) {
    type.Field("CompleetFillSeconds", &cTimeFill::CompleetFillSeconds);
}

void StarRating::cFillBehavior::Describe(Schema<cFillBehavior>& type) {
    type.Field("MainObject", &cFillBehavior::MainObject)
        .Field("BackGroundObject", &cFillBehavior::BackGroundObject)
        .Field("FillAmountRange", &cFillBehavior::FillAmountRange)
        .Field("StarSlideInTime", &cFillBehavior::StarSlideInTime)
        .Field("TimeFill", &cFillBehavior::TimeFill);
}

void StarRating::cScore::Describe(Schema<cScore>& type) {
    type.Field("HolderObject", &cScore::HolderObject)
        .Field("TextObject", &cScore::TextObject)
        .Field("DuplicateTextObject", &cScore::DuplicateTextObject)
        .Field("AnimSlideIn", &cScore::AnimSlideIn)
        .Field("ScoreFormat", &cScore::ScoreFormat);
}

void StarRating::cGlobalStars::Describe(Schema<cGlobalStars>& type) {
    type.Field("StarsRootObject", &cGlobalStars::StarsRootObject).Field("AnimLocker", &cGlobalStars::AnimLocker);
}

void StarRating::cAudio::Describe(Schema<cAudio>& type) {
    type.Field("Slider", &cAudio::Slider)
        .Field("OneStar", &cAudio::OneStar)
        .Field("TwoStar", &cAudio::TwoStar)
        .Field("ThreeStar", &cAudio::ThreeStar)
        .Field("ThreeStar2", &cAudio::ThreeStar2)
        .Field("IntermediateOk", &cAudio::IntermediateOk)
        .Field("IntermediateFail", &cAudio::IntermediateFail);
}

void StarRating::Describe(Schema<StarRating>& type) {
    type.Base<DebugBehaviour>()
        .Field("OneStarFill", &StarRating::OneStarFill)
        .Field("TwoStarFill", &StarRating::TwoStarFill)
        .Field("ThreeStarFill", &StarRating::ThreeStarFill)
        .Field("FillBehavior", &StarRating::FillBehavior)
        .Field("Score", &StarRating::Score)
        .Field("GlobalStars", &StarRating::GlobalStars)
        .Field("Audio", &StarRating::Audio)
        .Field("LockerHandelerItem", &StarRating::LockerHandelerItem)
        .Action("ActivateStars", &StarRating::ActivateStars)
        .Action("DeActivateStars", &StarRating::DeActivateStars);
}

void StarRating::OnCreate() {
    // The format is itself a row of zeros, so the labels read as a score of nought until the count
    // first writes to them.
    for (const Ref<Label>& text : {Score.TextObject, Score.DuplicateTextObject}) {
        if (text) text->Text = Score.ScoreFormat;
    }
}

Ref<Animator> StarRating::OwnAnimator() {
    // The flag records that the search was made, not that it succeeded, so an object without an
    // animator is searched once and not on each call.
    if (!animatorLooked_) animator_ = Owner().Get<Animator>(), animatorLooked_ = true;
    return animator_;
}

void StarRating::Play(const std::string& sound, float pitch) {
    // Looked up at the first sound and, while none is found, again at each later one; until then
    // sounds are skipped.
    if (!manager_) manager_ = SoundPoolManager::GetInstance();
    if (manager_) manager_->PlaySoundPushed(sound, SoundPoolManager::kFromLibrary, pitch);
}

void StarRating::ResetBar() {
    // BeginCount switches the same three nodes on again, so a node hidden here has to be shown
    // there too.
    if (FillBehavior.MainObject) {
        FillBehavior.MainObject->FillAmount = FillBehavior.FillAmountRange.x;
        FillBehavior.MainObject->Owner().SetActive(false);
    }
    if (FillBehavior.BackGroundObject) FillBehavior.BackGroundObject->SetActive(false);
    if (Score.HolderObject) Score.HolderObject->SetActive(false);
}

void StarRating::SetResult(const GameStats& stats, const RewardBundle& reward) {
    stats_ = stats;
    reward_ = reward;
    // Stays set from here on, so a later ActivateStars that finds no carried result falls back on
    // this one.
    hasResult_ = true;
}

void StarRating::ActivateStars() {
    // The retry scene is set as soon as the count is armed, and once more in HandOver.
    if (LockerHandelerItem) LockerHandelerItem->RetryScene = initScene;
    GameStats stats;
    RewardBundle reward;
    // A carried result replaces one given earlier through SetResult; without one, the earlier
    // result stays in place.
    if (CarriedResult(stats, reward)) SetResult(stats, reward);
    // A game cleared early was ranked with its bonus for time to spare, which the carried total holds and the
    // record's score does not: the bar shows the stars that the game gave.
    const float total = hasResult_ ? std::max(static_cast<float>(stats_.score), totalScore) : totalScore;
    // This has to follow the choice of the result, since the marks depend on its game type and
    // difficulty. The marks are kept as a member because FinishCount compares the total with them
    // later.
    thresholds_ = Rankings::CurrentStarScores(stats_.gameType, stats_.difficulty);
    const StarScores& thresholds = thresholds_;
    // A new bar drops the progress and the stars of an earlier count, so a second activation
    // starts from the beginning.
    bar_ = StarBar(thresholds, total, {FillBehavior.FillAmountRange.x, OneStarFill, TwoStarFill, ThreeStarFill});
    isActivated_ = true;
    // With isEnabled_ cleared, the next frame goes through BeginCount before any step is made.
    isEnabled_ = hasScoreBumped_ = false;
    DebugLog(fmt::format("Counting to {} against {}, {}, {}", total, thresholds.OneStarScore, thresholds.TwoStarScore,
                         thresholds.ThreeStarScore));
}

void StarRating::DeActivateStars() {
    if (const auto animator = OwnAnimator()) animator->SetBool("IsGameOver", false);
    // Clearing isActivated_ also lets the SliderSound loop end the next time it tests the flag.
    isActivated_ = isEnabled_ = hasScoreBumped_ = false;
    ResetBar();
}

void StarRating::OnFrame() {
    // The order of the tests is the order of the phases. FinishCount clears isActivated_ and sets
    // hasScoreBumped_, so the handover comes one frame after the finish.
    if (isActivated_ && !isEnabled_) return BeginCount();
    if (isActivated_ && bar_.Counting()) return StepCount();
    if (isActivated_) return FinishCount();
    if (hasScoreBumped_) HandOver();
}

void StarRating::BeginCount() {
    if (FillBehavior.MainObject) FillBehavior.MainObject->Owner().SetActive(true);
    if (FillBehavior.BackGroundObject) FillBehavior.BackGroundObject->SetActive(true);
    if (Score.HolderObject) Score.HolderObject->SetActive(true);
    if (GlobalStars.StarsRootObject) {
        if (const auto stars = GlobalStars.StarsRootObject->Get<Animator>())
            stars->SetBool(GlobalStars.AnimLocker, false);
    }
    if (const auto animator = OwnAnimator()) {
        animator->SetBool("IsGameOver", true);
        // HasState guards each Play, so an animator that lacks the state is left as it is.
        if (animator->HasState("3StarSlideIn")) animator->Play("3StarSlideIn");
    }
    if (Score.HolderObject) {
        if (const auto holder = Score.HolderObject->Get<Animator>(); holder && holder->HasState(Score.AnimSlideIn))
            holder->Play(Score.AnimSlideIn);
    }
    // The routine loops only while isActivated_ is set, which ActivateStars has done by now.
    Start(SliderSound());
    isEnabled_ = true;
}

void StarRating::StepCount() {
    const bool skip = Input::Released(Key::MouseLeft);
    // Step reports one change however many marks it crosses: a tap that takes the count from no
    // star to three plays only the sound for three.
    if (bar_.Step(Time::Delta(), FillBehavior.TimeFill.CompleetFillSeconds, skip)) {
        if (const auto animator = OwnAnimator()) animator->SetInteger("CurrentStars", bar_.Stars());
        // Indexed by the number of stars; the null entry for 0 is kept from use by the test below.
        const std::string* sounds[] = {nullptr, &Audio.OneStar, &Audio.TwoStar, &Audio.ThreeStar};
        if (bar_.Stars() > 0) Play(*sounds[bar_.Stars()]);
    }
    if (FillBehavior.MainObject) FillBehavior.MainObject->FillAmount = bar_.Fill();
    ShowScore(bar_.Progress());
}

void StarRating::FinishCount() {
    // A total that reaches three stars gets no closing sound here. Below that, one or two stars
    // play IntermediateOk and none plays IntermediateFail.
    if (bar_.Total() < thresholds_.ThreeStarScore)
        Play(bar_.Stars() >= 1 ? Audio.IntermediateOk : Audio.IntermediateFail);
    if (FillBehavior.MainObject) FillBehavior.MainObject->FillAmount = bar_.Fill();
    ShowScore(bar_.Total());
    hasScoreBumped_ = true;
    // Ends the tick sound as well, and lets OnFrame move on to HandOver.
    isActivated_ = false;
}

void StarRating::HandOver() {
    // Cleared first, so the result is handed over once for each count.
    hasScoreBumped_ = false;
    ShowScore(bar_.Total());
    if (LockerHandelerItem) {
        LockerHandelerItem->Activate(stats_, reward_);
        LockerHandelerItem->StarRatingRoot = GlobalStars.StarsRootObject;
        LockerHandelerItem->RetryScene = initScene;
    }
    if (GlobalStars.StarsRootObject) {
        if (const auto stars = GlobalStars.StarsRootObject->Get<Animator>())
            stars->SetBool(GlobalStars.AnimLocker, true);
    }
}

void StarRating::ShowScore(float score) {
    const std::string text = Formatted(Score.ScoreFormat, score);
    // Both labels get the same text, and either may be left empty.
    for (const Ref<Label>& label : {Score.TextObject, Score.DuplicateTextObject}) {
        if (label) label->Text = text;
    }
}

Routine StarRating::SliderSound() {
    float since = 0;
    float target = 0;
    while (isActivated_) {
        since += Time::Delta();
        // With target at 0, the first tick comes on the first frame that has taken any time. After
        // that there is at most one tick a frame, and time beyond the target is dropped by the
        // reset.
        if (since > target) {
            const float fill = bar_.Fill();
            // At a fill of 0.79 with three stars the pitch is 1.395 + 3 * 0.5 = 2.895, and the
            // next tick follows after 0.1 - 0.08 * 0.79, about 0.037 seconds.
            Play(Audio.Slider, Blend(1, 1.5f, fill) + bar_.Stars() * kTickPitchRise);
            target = Blend(kSlowestTick, kFastestTick, fill);
            since = 0;
        }
        co_await NextFrame();
    }
}

}  // namespace hoplark
