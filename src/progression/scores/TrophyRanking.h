#pragma once

#include <array>

#include "progression/scores/KioskRanking.h"

namespace hoplark {

class ButtonPress;
class Image;

/// The board of the park's unattended screen. It runs by itself through a fixed flow of steps: most show the next
/// score board (time span first, then scope, then game, then difficulty), and three show a film of the brand's or the
/// park's playlist. Holding the return button takes the staff back to the park's selection scene.
class TrophyRanking : public KioskRanking {
public:
    enum class eDType { LeaderBoard = 0, FranchiseAd = 1, MerrowAd = 2, Birthday = 3 };

    static constexpr const char* kReturnScene = "FranchiseSelectionScene";
    static constexpr std::array<eDType, 15> kDisplayFlow{
        eDType::LeaderBoard, eDType::LeaderBoard, eDType::LeaderBoard, eDType::LeaderBoard, eDType::MerrowAd,
        eDType::LeaderBoard, eDType::LeaderBoard, eDType::LeaderBoard, eDType::LeaderBoard, eDType::Birthday,
        eDType::LeaderBoard, eDType::LeaderBoard, eDType::LeaderBoard, eDType::LeaderBoard, eDType::FranchiseAd};

    std::array<eDType, 15> DisplayFlow = kDisplayFlow;
    int currentDType = 0;           ///< in `DisplayFlow`
    float videoFadeTime = 0.7f;     ///< seconds of the cover and the sound's fade around a film
    bool eventTimeEnabled = false;  ///< the event's boards take their turn
    Ref<Label> nameOfHoplark;       ///< gets the park's name
    std::string currentHoplark;
    Ref<Label> timeModeNameObject;  ///< its child "Text" gets the time span too
    bool hideNetworkIcon = false;
    bool reversedSwitch = true;  ///< time spans and scopes count down
    int resetTimeModeSwitch = 0;
    int resetOrientationSwitch = 0;
    Ref<ButtonPress> ReturnButton;
    float HoldTime = 2;   ///< seconds the return button is held; above 0
    Ref<Image> holdFill;  ///< fills as the return button is held
    float _time = 0;

    static void Describe(Schema<TrophyRanking>& type);

    void OnFrame() override;

    /// get: the stored place in the cycle into the fields; else the fields into the store.
    void SetGetCurrentState(bool get);
    void ClearAllText() override;
    /// The next step of the flow.
    void CheckType();
    /// The film of that kind (1 the park's, else the brand's) between a cover and a reveal.
    Routine PlayMovie(int kind);
    /// "Daily Ranking" ...
    std::string TimeModeName() const;

protected:
    Routine Start() override;
    void SwitchRanking() override;
    Routine ChangeRanking(bool isVisible) override;

private:
    void switchTimeMode();
    void switchOrientation();

    Ref<Label> timeModeNameObjectDuplicate_;
    bool leaving_ = false;
};

}  // namespace hoplark
