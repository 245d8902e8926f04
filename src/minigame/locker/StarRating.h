#pragma once

#include "backend/protocol/GameStats.h"
#include "core/logging/DebugBehaviour.h"
#include "economy/rules/RewardBundle.h"
#include "engine/math/Geometry.h"
#include "minigame/locker/StarBar.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class LockerHandeler;
class SoundPoolManager;

/// The first thing that a player sees after a game: a bar that fills up to the final score, with a pop and a sound at
/// each star it passes, a tick that speeds up and climbs in pitch as it goes, and a rolling score. A tap skips to the
/// end. Then it hands the result to the locker.
class StarRating : public DebugBehaviour {
public:
    struct cFillBehavior {
        struct cTimeFill {
            float CompleetFillSeconds = 3;  ///< from 0 to the three-star score
            static void Describe(Schema<cTimeFill>& type);
        };
        Ref<Image> MainObject;  ///< the bar, whose fill amount is set
        Ref<Node> BackGroundObject;
        Vec2 FillAmountRange{0.17f, 0.85f};  ///< x: the fill of an empty bar
        float StarSlideInTime = 2.2f;        ///< seconds
        cTimeFill TimeFill;
        static void Describe(Schema<cFillBehavior>& type);
    };
    struct cScore {
        Ref<Node> HolderObject;
        Ref<Label> TextObject;
        Ref<Label> DuplicateTextObject;
        std::string AnimSlideIn = "ScoreSlideIn";
        std::string ScoreFormat = "0000000";  ///< as many digits as zeros
        static void Describe(Schema<cScore>& type);
    };
    struct cGlobalStars {
        Ref<Node> StarsRootObject;
        std::string AnimLocker = "isLockerStars";
        static void Describe(Schema<cGlobalStars>& type);
    };
    struct cAudio {
        std::string Slider = "StarScoreBar";
        std::string OneStar = "StarScoreOne";
        std::string TwoStar = "StarScoreTwo";
        std::string ThreeStar = "StarScoreThree";
        std::string ThreeStar2 = "StarScoreThreeSecond";
        std::string IntermediateOk = "StarScoreIntermediate";
        std::string IntermediateFail = "StarScoreFail";
        static void Describe(Schema<cAudio>& type);
    };

    float OneStarFill = 0.33f;
    float TwoStarFill = 0.55f;
    float ThreeStarFill = 0.79f;
    cFillBehavior FillBehavior;
    cScore Score;
    cGlobalStars GlobalStars;
    cAudio Audio;
    Ref<LockerHandeler> LockerHandelerItem;

    // Set by whoever brings the result, before `ActivateStars`.
    float totalScore = 0;
    std::string initScene;  ///< the scene that a retry loads

    static void Describe(Schema<StarRating>& type);

    /// Takes the game's statistics record, or else the result given to `SetResult`, and starts the count.
    void ActivateStars();
    void DeActivateStars();
    /// For a locker that is shown without a game before it.
    void SetResult(const GameStats& stats, const RewardBundle& reward);

    bool IsActivated() const { return isActivated_; }
    const StarBar& Bar() const { return bar_; }
    const GameStats& Stats() const { return stats_; }

    void OnCreate() override;
    void OnStart() override { ResetBar(); }
    void OnFrame() override;

private:
    void ResetBar();
    void BeginCount();
    void StepCount();
    void FinishCount();
    void HandOver();
    void ShowScore(float score);
    void Play(const std::string& sound, float pitch = -1);
    Routine SliderSound();
    Ref<Animator> OwnAnimator();

    Ref<SoundPoolManager> manager_;
    Ref<Animator> animator_;
    bool animatorLooked_ = false;
    GameStats stats_;
    RewardBundle reward_;
    bool hasResult_ = false;
    StarScores thresholds_;
    StarBar bar_;
    bool isActivated_ = false;
    bool isEnabled_ = false;
    bool hasScoreBumped_ = false;
};

}  // namespace hoplark
