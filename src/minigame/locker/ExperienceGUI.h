#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Image;
class Label;
class ProfileClient;
class RewardsClient;

/// The player's level and experience bar. After a game it fills with what was gained, one level at a time, with a
/// level-up screen for each level reached; the locker, the player's panel and the code screen all show it.
class ExperienceGUI : public DebugBehaviour {
public:
    Ref<Image> expBar;       ///< what the level held before; its fill amount shows it
    Ref<Image> progressBar;  ///< the gain running over it
    Ref<Label> levelNrText;
    Ref<Node> levelUpScreen;  ///< its animation is among its children
    /// {"LevelUpText": [{"level": 4, "displayText": "..."}]}; a level without a message is closed after a while.
    std::string levelUpText;
    Ref<Label> levelUpDisplayText;
    Ref<Label> levelUpLevelText;  ///< the level just reached, on the level-up screen
    Ref<Label> expAddText;
    std::string fillSound = "ExpFill";  ///< ticks while the bar fills
    std::string levelUpSound = "LevelUp";

    static void Describe(Schema<ExperienceGUI>& type);

    bool DoneLevelUp() const { return levelUpShown; }
    bool IsReady() const { return ready; }

    void UpdateUI();
    /// Shows a gain that the profile already holds, and gains the levels it pays for.
    void UpdateExp(int addedExp);
    void LevelUpShown();
    void SkipLeveling();
    void HideExp();
    int GetRemainingXP() const;
    float CalculateLevelPercentage(int expAmount, int currentLevel) const;
    static void FillBar(float amount, const Ref<Image>& bar);

    int ShownLevel() const { return lastShownLevel; }

    void OnStart() override { Start(StartUp()); }
    void OnFrame() override;

private:
    static constexpr float kProgressPerSecond = 0.25f;  ///< of a full bar
    static constexpr float kCatchUpPerSecond = 1;
    static constexpr float kHideAfter = 3;          ///< seconds after the last bar
    static constexpr float kLevelUpSeconds = 3.5f;  ///< a level-up without a message
    static constexpr float kCatchUpAfter = 1;

    Routine StartUp();
    void InternalUpdate();
    void ProgressDone();
    void ExpCatchUp();
    void ParseMessages();
    void Play(const std::string& sound, float pitch = -1) const;

    int lastShownExp = 0;
    int lastShownLevel = 0;
    Ref<ProfileClient> profileClient;
    Ref<RewardsClient> rewardsClient;
    float currentProgress = 0;
    float targetProgress = 0;
    bool animateProgress = false;
    bool animateExp = false;
    bool animateLevelUp = false;
    /// Whether the bar now running ends in a level-up. Past the end of the level table a full bar is no level.
    bool levelingUp_ = false;
    std::vector<std::string> levelUpMessages;
    bool messagesLoaded_ = false;
    bool levelUpShown = true;
    bool ready = false;
    float sinceTick_ = 0;
};

}  // namespace hoplark
