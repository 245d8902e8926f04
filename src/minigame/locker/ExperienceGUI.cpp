/*
 * Runs the experience bar from what the player had before a game to what the profile holds now,
 * one level per run. UpdateExp works out the old state and InternalUpdate sets a start and a
 * target; OnFrame then moves the bar and hands over to ProgressDone on arrival. A run that ends in
 * a level-up shows the level-up screen, and LevelUpShown closes it and starts the next run; the
 * last run hides the bar after a pause. lastShownExp and lastShownLevel carry the displayed state
 * from run to run.
 */
#include "minigame/locker/ExperienceGUI.h"

#include <algorithm>

#include "backend/ProfileClient.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "platform/Json.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr float kFullestStart = 0.99f;  ///< a bar that starts full would have nothing to show
constexpr float kTickSeconds = 0.07f;

}  // namespace

void ExperienceGUI::Describe(Schema<ExperienceGUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("expBar", &ExperienceGUI::expBar)
        .Field("progressBar", &ExperienceGUI::progressBar)
        .Field("levelNrText", &ExperienceGUI::levelNrText)
        .Field("levelUpScreen", &ExperienceGUI::levelUpScreen)
        .Field("levelUpText", &ExperienceGUI::levelUpText)
        .Field("levelUpDisplayText", &ExperienceGUI::levelUpDisplayText)
        .Field("levelUpLevelText", &ExperienceGUI::levelUpLevelText)
        .Field("expAddText", &ExperienceGUI::expAddText)
        .Field("fillSound", &ExperienceGUI::fillSound)
        .Field("levelUpSound", &ExperienceGUI::levelUpSound)
        .Action("UpdateUI", &ExperienceGUI::UpdateUI)
        .Action("UpdateExp", &ExperienceGUI::UpdateExp)
        .Action("LevelUpShown", &ExperienceGUI::LevelUpShown)
        .Action("SkipLeveling", &ExperienceGUI::SkipLeveling)
        .Action("HideExp", &ExperienceGUI::HideExp);
}

Routine ExperienceGUI::StartUp() {
    profileClient = ProfileClient::Instance();
    if (!profileClient) co_return;
    // The client can go while this waits, so its loss ends the wait too. In that case ready stays
    // false.
    co_await Until([this] { return !profileClient || profileClient->ReadyForAction(); });
    if (!profileClient) co_return;
    rewardsClient = RewardsClient::Instance();
    UpdateUI();
    ready = true;
}

void ExperienceGUI::Play(const std::string& sound, float pitch) const {
    if (sound.empty()) return;
    if (const auto pool = SoundPoolManager::GetInstance())
        pool->PlaySoundPushed(sound, SoundPoolManager::kFromLibrary, pitch);
}

void ExperienceGUI::FillBar(float amount, const Ref<Image>& bar) {
    if (bar) bar->FillAmount = amount;
}

float ExperienceGUI::CalculateLevelPercentage(int expAmount, int currentLevel) const {
    if (expAmount < 1 || !rewardsClient) return 0;
    const int max = rewardsClient->ExpMax(currentLevel);
    // 30 points where the level needs 120 fill a quarter of the bar. A level with no positive
    // maximum counts as full, which also keeps the division from zero.
    if (max < 1 || expAmount >= max) return 1;
    return static_cast<float>(expAmount) / static_cast<float>(max);
}

int ExperienceGUI::GetRemainingXP() const {
    return rewardsClient ? rewardsClient->ExpMax(lastShownLevel) - lastShownExp : 0;
}

void ExperienceGUI::UpdateUI() {
    if (!profileClient) return;
    lastShownExp = profileClient->Varoint().ExpPoints;
    lastShownLevel = profileClient->Varoint().Level;
    if (levelNrText) levelNrText->Text = std::to_string(lastShownLevel);
    if (expAddText) expAddText->Text.clear();
    FillBar(CalculateLevelPercentage(lastShownExp, lastShownLevel), expBar);
    FillBar(0, progressBar);
}

void ExperienceGUI::UpdateExp(int addedExp) {
    if (!profileClient) return;
    // The profile already includes the gain, so the bar starts that much lower: 120 points with 50
    // added start at 70. The level must be read before LevelUp below, or the levels gained would
    // not show as a difference.
    lastShownExp = profileClient->Varoint().ExpPoints - addedExp;
    lastShownLevel = profileClient->Varoint().Level;
    if (expAddText) expAddText->Text = addedExp > 0 ? "+" + std::to_string(addedExp) : "";
    if (levelNrText) levelNrText->Text = std::to_string(lastShownLevel);
    if (rewardsClient) rewardsClient->LevelUp();
    InternalUpdate();
}

void ExperienceGUI::InternalUpdate() {
    currentProgress = std::clamp(CalculateLevelPercentage(lastShownExp, lastShownLevel), 0.f, kFullestStart);
    FillBar(currentProgress, expBar);
    const VarointData& block = profileClient->Varoint();
    // With level 3 shown and level 5 in the profile, two runs go to a full bar and a third stops
    // at the share reached in level 5.
    levelingUp_ = block.Level > lastShownLevel;
    if (levelingUp_) {
        levelUpShown = false;
        if (!messagesLoaded_) ParseMessages();
        targetProgress = 1;
    } else {
        targetProgress = CalculateLevelPercentage(block.ExpPoints, block.Level);
        lastShownExp = block.ExpPoints;
        lastShownLevel = block.Level;
    }
    animateProgress = true;
}

void ExperienceGUI::OnFrame() {
    if (animateProgress) {
        if (currentProgress < targetProgress) {
            currentProgress = std::min(targetProgress, currentProgress + Time::Delta() * kProgressPerSecond);
            if ((sinceTick_ += Time::Delta()) >= kTickSeconds) {
                Play(fillSound, 1 + currentProgress);
                sinceTick_ = 0;
            }
        } else {
            currentProgress = targetProgress;
            ProgressDone();
        }
        FillBar(currentProgress, progressBar);
    }
    if (animateExp) {
        currentProgress += Time::Delta() * kCatchUpPerSecond;
        if (currentProgress >= targetProgress) currentProgress = targetProgress, animateExp = false;
        FillBar(currentProgress, expBar);
    }
}

void ExperienceGUI::ProgressDone() {
    animateProgress = false;
    // Drops calls left from an earlier run, such as a hide that would take the bar away too soon.
    CancelCalls();
    if (!levelingUp_) {
        CallAfter(kHideAfter, [this] { HideExp(); });
    } else {
        lastShownExp = 0;
        ++lastShownLevel;
        if (levelNrText) levelNrText->Text = std::to_string(lastShownLevel);
        if (levelUpLevelText) levelUpLevelText->Text = std::to_string(lastShownLevel);
        animateLevelUp = true;
        const bool hasMessage =
            lastShownLevel < std::ssize(levelUpMessages) && !levelUpMessages[lastShownLevel].empty();
        if (levelUpScreen) {
            levelUpScreen->SetActive(true);
            if (const auto animator = levelUpScreen->Find<Animator>()) {
                animator->SetBool("Message", hasMessage);
                if (animator->HasState("LevelUP")) animator->Play("LevelUP", Animator::kAnyLayer, 0.f);
            }
        }
        if (levelUpDisplayText) levelUpDisplayText->Text = hasMessage ? levelUpMessages[lastShownLevel] : "";
        // A level with a message stays open until LevelUpShown is called from elsewhere.
        if (!hasMessage) CallAfter(kLevelUpSeconds, [this] { LevelUpShown(); });
        Play(levelUpSound);
    }
    CallAfter(kCatchUpAfter, [this] { ExpCatchUp(); });
}

void ExperienceGUI::ExpCatchUp() {
    // currentProgress still stands at the target of the run. It goes back to the fill of expBar,
    // which then climbs to meet progressBar: from 0.25 to 0.75 takes half a second.
    currentProgress = expBar ? expBar->FillAmount : 0;
    animateExp = true;
}

void ExperienceGUI::LevelUpShown() {
    // A timer that fires after the screen was closed by hand finds the flag cleared and does
    // nothing.
    if (!animateLevelUp) return;
    animateExp = animateLevelUp = false;
    FillBar(0, expBar);
    FillBar(0, progressBar);
    if (levelUpScreen) levelUpScreen->SetActive(false);
    // With several levels gained, DoneLevelUp stays false until the screen of the last one closes.
    if (profileClient->Varoint().Level == lastShownLevel) levelUpShown = true;
    InternalUpdate();
}

void ExperienceGUI::SkipLeveling() {
    // Leaves 0.01 to run, about 0.04 seconds at a quarter bar per second, so that the run still
    // ends through OnFrame and ProgressDone.
    if (!animateLevelUp && animateProgress) currentProgress = targetProgress - 0.01f;
}

void ExperienceGUI::HideExp() {
    if (const auto animator = Owner().Get<Animator>()) animator->SetBool("Hide", true);
}

void ExperienceGUI::ParseMessages() {
    // Set before parsing, so a text that fails to parse is not tried again at the next level-up.
    // Entries read before the error stay.
    messagesLoaded_ = true;
    if (levelUpText.empty()) return;
    try {
        const Json document = Json::Parse(levelUpText);
        for (const Json& entry : document["LevelUpText"].Items()) {
            const int level = entry["level"].AsInt();
            if (level < 0) continue;
            // The list is indexed by level: an entry for level 4 makes it 5 long, and the gaps are
            // empty strings, which count as no message.
            if (level >= std::ssize(levelUpMessages)) levelUpMessages.resize(level + 1);
            levelUpMessages[level] = entry["displayText"].AsText();
        }
    } catch (const std::exception& error) {
        DebugLogException(error);
    }
}

}  // namespace hoplark
