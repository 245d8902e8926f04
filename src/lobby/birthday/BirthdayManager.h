#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"
#include "lobby/birthday/BirthdayCharacter.h"

namespace hoplark {

class Animator;
class Button;
class Label;
class SoundPoolManager;

/// The kiosk's birthday list in the park selection scene: the operator adds a child, sends it to the dressing room,
/// sets the hour of its party with held counters, or takes it off. Each child has a button with its figure.
class BirthdayManager : public DebugBehaviour {
public:
    static constexpr const char* kListSetting = "AllBirthdays";
    static constexpr const char* kLookSetting = "CurrentBirthday";
    static constexpr const char* kNameSetting = "CurrentBirthdayName";
    static constexpr const char* kIndexSetting = "CurrentBirthdayIndex";
    static constexpr const char* kDressingScene = "Customization";
    static constexpr const char* kShowScene = "Birthday";
    static constexpr const char* kUnnamed = "New";  ///< what a card and the clock show for a child with no name yet
    /// Metres between the little stages on which the figures stand, so that no view sees its neighbour.
    static constexpr float kStageSpacing = 12;
    /// Where the stages stand without `initPos`: far below whatever the scene shows.
    static inline const Vec3 kStageOrigin{0, -200, 0};
    /// Seconds a counter is held before it repeats, and between repeats from the fourth on.
    static constexpr float kFirstRepeat = 0.3f;
    static constexpr float kFastRepeat = 0.2f;
    static constexpr float kFastAfter = 3;

    std::string birthdayXML;
    std::vector<BirthdayCharacter> birthdayCharacters;
    Ref<Node> avatarTemplate;  ///< a stage: a "Figure" to dress and a "Camera" that sees it
    Ref<Node> initPos;         ///< where the first stage stands, the others following along +x; else `kStageOrigin`
    Ref<Node> buttonTemplate;  ///< children named with "Name", "Avatar" (a view) and "Time" (a label below)
    Ref<Node> buttonGrid;
    /// The look of a new child: a pirate in the park's basketball shirt.
    std::string defaultSet =
        "<Bodywear>BW_ShirtHL_BsktWhit</Bodywear> <BodyColor>E4CBB7</BodyColor> <Headwear>HW_PirateHat</Headwear> "
        "<Facewear>FW_PirateBeard</Facewear><HeadwearColor>000000</HeadwearColor><Eyes>EY_AvatarEye00</Eyes>"
        "<EyesColor>DF4DC9</EyesColor>";
    bool loading = false;  ///< on the way to the dressing room
    int customIndex = -1;  ///< the child that comes back from the dressing room
    int currentIndex = 0;
    Ref<Button> openButton;
    Ref<Node> showButton;  ///< starts the party show; offered only while the list has a child
    /// Over the show button while no party is on yet today, since the show would go straight on to the boards.
    Ref<Label> showHint;
    Ref<Animator> timePopUp;
    Ref<Label> nameDisplay, hourDisplay, minutesDisplay, amDisplay;
    int timeDir = 0;       ///< +1, -1, or 0 when no counter is held
    std::string timeType;  ///< "h" or "m" while a counter is held
    float tick = 0;        ///< seconds the counter has been held

    static void Describe(Schema<BirthdayManager>& type);

    void MakeNewCharacterButton(const Ref<Node>& node);
    void EditCharacter(const Ref<Node>& node);
    void RemoveCharacter(const Ref<Node>& node);
    void SetTime(const Ref<Node>& node);
    void SetTimeDone();
    void CounterPlusPress(const std::string& type);
    void CounterMinPress(const std::string& type);
    void CounterReleased();
    /// Saves the list and opens the party show.
    void StartShow();

    /// The list position of the child with that button, or -1.
    int FindCharacter(const Ref<Node>& node) const;
    /// The child whose time is being set, if any.
    BirthdayCharacter* TimeCharacter();
    bool IsReady() const { return ready_; }

    void OnStart() override { Start(StartUp()); }
    void OnFrame() override;
    /// A figure's view draws only while its card shows in the list's window: each costs a picture of its stage.
    void OnLateFrame() override;

private:
    Routine StartUp();
    Routine AddNewCharacter(Ref<Node> newButton);
    void AddBirthdayCharacter(std::string_view stored);
    void MakeButton(BirthdayCharacter& character);
    void MakeButtons();
    void Save();
    void Resort(bool visual);
    void CounterPressed(int dir, const std::string& type);
    void PlaySound(const char* id);
    void UpdateShowButton();
    void UpdateShowHint();

    Ref<Node> timeButton_;  ///< the button of the child whose time is being set
    int stagesMade_ = 0;
    bool ready_ = false;
};

}  // namespace hoplark
