#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "lobby/birthday/BirthdayCharacter.h"

namespace hoplark {

class Animator;
class Label;

/// The birthday show on the kiosk's screens: the child whose party is on now, dressed in its look, between the
/// children of the parties before and after, a tune and the greeting; then on to the trophy boards.
class BirthdayScene : public DebugBehaviour {
public:
    static constexpr const char* kNextScene = "TrophyScene";
    static constexpr const char* kTheme = "BirthdayThemeShort";
    static constexpr float kShowSeconds = 13;

    Ref<Node> birthdayCharacter, nextBirthdayCharacter, lastBirthdayCharacter;
    Ref<Label> birthdayName;
    Ref<Animator> birthdayUI;      ///< with the trigger "StartText"
    float birthdayUIDelay = 2.5f;  ///< seconds from the tune to the greeting
    std::vector<BirthdayCharacter> birthdayList;
    /// With no child on the list the show still stands: its figures wear these looks in turn, and `noPartyUI` (the
    /// banner that parties are coming, with the staff's way back) is shown.
    std::vector<std::string> festiveLooks;
    Ref<Node> noPartyUI;

    static void Describe(Schema<BirthdayScene>& type);

    /// The child whose slot holds `now` (hours since midnight): from its start to the next child's, the last one's
    /// until midnight. -1 before the first party, or with no list.
    int FindBirthdayCharacter(float now) const;
    void SetupBirthdayCharacter(int at);
    void SetupBirthdayCharacter(const std::string& look, const Ref<Node>& character);
    void StartScene();
    /// The show of an empty list: the figures in their festive looks, cheering, under the banner.
    void ShowNoParty();

    void OnStart() override { Start(Show()); }

private:
    Routine Show();
};

}  // namespace hoplark
