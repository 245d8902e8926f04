/*
 * Drives the controls through posted input events and checks what they report, show and sound
 * like. A test usually builds a small canvas from YAML, connects the events it cares about to a
 * list of strings, sends touches or keys, and compares that list, which empties on reading. Since
 * posting an event runs a frame, the number of touches also moves time on, which matters to the
 * animated cases. The texts and controls that count as seen come from UiSurvey, so several tests
 * also hold its answers against what a real tap does.
 */
#include "engine/audio/Audio.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/PointerEvents.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Half of the 2048 by 1536 screen, where a control lies that is shown without a place of its own.
constexpr Vec2 kMiddle{1024, 768};

class UiControlsTest : public UiTest {
protected:
    // Writes the name and then each passed value after a blank, such as "S 3" for a slider, or the
    // bare name if the event passes nothing. The connection is made through the node called
    // Screen, so the scene must be loaded first and must have one.
    template <class... Passed>
    void Hear(Bindings<Passed...>& event, std::string name) {
        event.Connect(Named("Screen"), [=, this](const Passed&... passed) {
            heard_.push_back((name + ... + fmt::format(" {}", passed)));
        });
    }
    void HearClicks(std::initializer_list<const char*> names) {
        for (const char* name : names) Hear(On<Button>(name).OnClick, name);
    }
    // Empties the list as it returns it, so each check sees only what came since the last.
    std::vector<std::string> Heard() { return std::exchange(heard_, {}); }

private:
    std::vector<std::string> heard_;
};

TEST_F(UiControlsTest, EachFingerClicksTheButtonThatItLiftsFrom) {
    Show("- {name: A, template: ui/Button, with: {text: A}}\n- {name: B, template: ui/RoundButton, at: [600, 0]}");
    HearClicks({"A", "B"});
    const Vec2 b = BoxOf("B").Centre();
    Down(kMiddle, 1);
    Down(b, 2);
    EXPECT_LT(On<Button>("A").Stretch().y, 1);
    EXPECT_TRUE(Ui::LastPressed().Is(&Named("B")));
    Up(b, 2);
    // A button is 420 wide, so 100 to the side is still on A and the lift counts as a click.
    Up(kMiddle + Vec2(100, 0), 1);
    EXPECT_THAT(Heard(), ElementsAre("B", "A"));

    // Neither a finger that lifts over another button nor one that is cut off by the loss of focus
    // clicks, and the squeezed button must get back to its full size.
    Swipe(kMiddle, b, 5);
    Down(kMiddle);
    Post({.kind = Kind::FocusLost});
    EXPECT_THAT(Heard(), IsEmpty());
    RunSeconds(2);
    EXPECT_EQ(On<Button>("A").Stretch(), Vec2(1));
}

TEST_F(UiControlsTest, EveryControlAnswersWithASoundEvenWhenLockedOrPaused) {
    Audio::OpenLoopback();
    // The sounds of controls have to come through even while the rest of the audio is paused.
    Audio::SetPaused(true);
    const auto tapSounds = [&] {
        // Throws away what was mixed before, so that only the sound of this tap is measured.
        Audio::TakeMix();
        Tap(kMiddle + Vec2(40, 0));
        RunSeconds(1.5f);
        return std::ranges::any_of(Audio::TakeMix(), [](Vec2 sample) { return sample.x > 0.01f; });
    };
    for (const char* kind : {"Button", "RoundButton", "Toggle", "TickBox", "Tab", "Slider", "InputField"}) {
        Show(fmt::format("- {{name: A, template: ui/{}}}", kind));
        EXPECT_TRUE(tapSounds()) << kind;
        On<Control>("A").Interactable = false;
        EXPECT_TRUE(tapSounds()) << "locked " << kind;
    }
    // Shows that the sounds measured above came from the controls and follow their own volume.
    Audio::SetControlVolume(0);
    EXPECT_FALSE(tapSounds());
}

TEST_F(UiControlsTest, WhatAClipKeysIsLaidOutShownAndTouchedInTheSameFrame) {
    Show(R"(
- name: A
  template: ui/Button
  with: {text: Wait}
  Button: {Interactable: false}
  Animator:
    Controller:
      length: 1
      ease: linear
      tracks:
        .: {UiRect.Offset.x: {0: 0, 1: 600}, UiRect.Size.y: {0: 100, 1: 300}, Button.Interactable: {0: false, 1: true}}
        Text: {Label.Text: {0: Wait, 1: Go on}, Label.VisibleCharacters: {0: 0, 1: 2}})");
    HearClicks({"A"});
    // Show has run half a second, so the clip is half way: the offset is 300 and the height 200.
    // The left edge is 1024 + 300 - 210 = 1114 and the lower one 768 - 100 = 668.
    EXPECT_THAT(BoxOf("A"), IsRect(1114, 668, 420, 200));
    EXPECT_THAT(Texts(), ElementsAre("W"));
    Tap("A");
    EXPECT_THAT(Heard(), IsEmpty());
    // The tap took two frames, so with the first 30 these 28 bring the clip to exactly one second,
    // where the button unlocks.
    RunFrames(28);
    EXPECT_THAT(Texts(), ElementsAre("Go"));
    // 120 above the centre is inside only at the final height of 300, which reaches 150 up.
    Tap(kMiddle + Vec2(600, 120));
    EXPECT_THAT(Heard(), ElementsAre("A"));
}

TEST_F(UiControlsTest, CoversAndLocksKeepTouchesOff) {
    Show(R"(
- {name: Group, UiGroup: {}, children: [{name: A, template: ui/Button}]}
- {name: Cover, active: false, Canvas: {Order: 1}, Image: {}, UiGroup: {}})");
    HearClicks({"A"});
    const auto clicks = [&] {
        // Taken before the tap, since the survey has to foretell whether the tap will click.
        const SeenControl seen = UiSurvey::Take().Controls.at(0);
        Tap(kMiddle);
        const bool clicked = !Heard().empty();
        EXPECT_EQ(seen.Reachable && seen.Usable, clicked);
        return clicked;
    };
    for (bool* open :
         {&On<Button>("A").Interactable, &On<UiGroup>("Group").Interactable, &On<UiGroup>("Group").BlocksTouches}) {
        *open = false;
        EXPECT_FALSE(clicks());
        // A locked control still covers what lies under the pointer; only a group that blocks no
        // touches lets the pointer through.
        EXPECT_EQ(Ui::IsPointerOver(), On<UiGroup>("Group").BlocksTouches);
        *open = true;
    }
    Named("Cover").SetActive(true);
    EXPECT_FALSE(clicks());
    // The cover stays active and on top, but at no opacity it catches no touches.
    On<UiGroup>("Cover").Opacity = 0;
    EXPECT_TRUE(clicks());
}

TEST_F(UiControlsTest, AHandlerMayDestroyTheWholeCanvas) {
    Show("- {name: Pad, PointerEvents: {}, Button: {}}");
    On<PointerEvents>("Pad").OnUp.Connect(Named("Screen"), [] { Named("Screen").DestroyNow(); });
    // Finger 1 is still down when the other finger's lift destroys the canvas, so its own lift
    // comes after the nodes have gone.
    Down({10, 10}, 1);
    Tap(kMiddle);
    Up({10, 10}, 1);
    EXPECT_FALSE(Ui::IsOver(kMiddle));
}

TEST_F(UiControlsTest, TheMouseHoversButALiftedFingerDoesNot) {
    Show("- {name: Pad, UiRect: {Size: 200}, PointerEvents: {}}");
    auto& pad = On<PointerEvents>("Pad");
    Hear(pad.OnEnter, "enter");
    Hear(pad.OnExit, "exit");
    Hear(pad.OnClick, "click");
    Tap(kMiddle);
    // A lifted finger is nowhere, so the exit comes with the lift, and before the click.
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit", "click"));
    Post({.kind = Kind::MouseMove, .position = kMiddle + 5.f});
    Hit(Key::MouseLeft);
    RunFrames(20);
    // The mouse stays over the pad after its button is released, so no exit follows until it moves
    // away.
    EXPECT_THAT(Heard(), ElementsAre("enter", "click"));
    Post({.kind = Kind::MouseMove, .position = {5, 5}});
    EXPECT_THAT(Heard(), ElementsAre("exit"));
}

TEST_F(UiControlsTest, TabsKeepOnePageOpen) {
    Show(R"(
- name: Tabs
  RowLayout: {}
  ToggleGroup: {}
  children:
    - {name: A, template: ui/Tab, with: {page: PageA, chosen: true}}
    - {name: B, template: ui/Tab, with: {page: PageB}}
- {name: PageA, at: [0, 300], Label: {Text: one}}
- {name: PageB, at: [0, 300], Label: {Text: two}})");
    Hear(On<Toggle>("A").OnChanged, "A");
    Hear(On<Toggle>("B").OnChanged, "B");
    EXPECT_THAT(Texts(), ElementsAre("one"));
    Tap("B");
    // The second tap on the open tab must neither close it nor report a change.
    Tap("B");
    EXPECT_THAT(Heard(), ElementsAre("A false", "B true"));
    EXPECT_THAT(Texts(), ElementsAre("two"));
    // Setting the value from code goes through the group as a tap does: the old tab reports first,
    // then the new one.
    On<Toggle>("A").IsOn = true;
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("B false", "A true"));
    EXPECT_TRUE(On<ToggleGroup>("Tabs").Chosen().Is(&On<Toggle>("A")));
}

TEST_F(UiControlsTest, ASliderFollowsTheFingerInSteps) {
    Show("- {name: S, template: ui/Slider, with: {value: 0, max: 10, step: 1, size: [1100, 100]}}");
    Hear(On<Slider>("S").OnChanged, "S");
    // The handle travels 1000 units, from -500 to 500, so a step is 100. At -180 the value is 3.2,
    // which gives 3; at -210 it is 2.9, which is still 3 and reports nothing. The lift beyond the
    // end gives 10.
    Down(kMiddle + Vec2(-180, 0));
    MoveTo(kMiddle + Vec2(-210, 200));
    Up({2000, 100});
    EXPECT_THAT(Heard(), ElementsAre("S 3", "S 10"));
    EXPECT_THAT(BoxOf("Handle").Centre(), IsNear(kMiddle + Vec2(500, 0)));
}

TEST_F(UiControlsTest, AFieldEditsCharactersAndGivesTheKeyboardBack) {
    Show(R"(
- {name: Name, template: ui/InputField, with: {placeholder: Who, limit: 5}}
- {name: Code, template: ui/InputField, with: {password: true, accepts: digits}, at: [0, -300]})");
    InputField& name = On<InputField>("Name");
    Hear(name.OnSubmit, "submit");
    Hear(name.OnEndEdit, "end");
    Type("lost");
    EXPECT_THAT(Texts(), ElementsAre("Who"));
    Tap("Name");
    // The limit of 5 counts characters and not bytes, so "<b>éx" is kept. Left puts the caret
    // before the x, Backspace takes the whole é, and ö goes in its place. The tag is shown as
    // typed.
    Type("<b>éxyz");
    Hit(Key::Left);
    Hit(Key::Backspace);
    Type("ö");
    EXPECT_THAT(Texts(), ElementsAre("<b>öx"));
    Hit(Key::Return);
    EXPECT_FALSE(Input::IsTextEntry());
    EXPECT_THAT(Heard(), ElementsAre("end <b>öx", "submit <b>öx"));

    Tap("Name");
    Tap("Code");
    Type("1a2");
    // Moving to another field ends the edit without submitting it.
    EXPECT_THAT(Heard(), ElementsAre("end <b>öx"));
    EXPECT_THAT(Texts(), ElementsAre("<b>öx", "••"));
    Type(std::string(80, '7'));
    RunFrames();
    // A text far wider than the field has to scroll so that the caret stays in view.
    EXPECT_TRUE(BoxOf("Code").Contains(Vec2(Named("Code").At("Window/Text/Caret")->Position())));
    EXPECT_TRUE(Input::IsTextEntry());
    Named("Code").SetActive(false);
    EXPECT_FALSE(Input::IsTextEntry());
}

TEST_F(UiControlsTest, AListScrollsAndItsRowsAreStillTapped) {
    Show(R"(
- name: List
  template: ui/ScrollList
  change:
    Window/Content:
      children: [{repeat: 30, name: Row$i, template: ui/Button, with: {text: row $i}}])");
    HearClicks({"Row1", "Row2", "Row4"});
    ScrollView& list = On<ScrollView>("List");
    Tap("Row1");
    // The box of a masked row can still be asked for, so this taps where the row would be.
    Tap("Row4");
    EXPECT_THAT(Heard(), ElementsAre("Row1")) << "the fifth row is masked away";
    EXPECT_THAT(Texts(), ElementsAre("row 0", "row 1", "row 2", "row 3"));

    Swipe(kMiddle, kMiddle - Vec2(0, 300), 10);
    // A height of 1 is the top of the list and 0 its end. Pulling down at the top goes past 1 and
    // springs back.
    EXPECT_GT(list.Position().y, 1);
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(list.Position().y, 1);

    Swipe(BoxOf("Row2").Centre(), BoxOf("Row2").Centre() + Vec2(0, 200), 8);
    const float released = list.Position().y;
    RunSeconds(3);
    // The list glides on after the finger has lifted, and a swipe that began on a row does not
    // click it.
    EXPECT_LT(list.Position().y, released - 0.05f);
    EXPECT_THAT(Heard(), IsEmpty());

    // Here the position carries how far the wheel turns, not a place; this much reaches the last
    // row.
    Post({.kind = Kind::Wheel, .position = {0, -100}});
    RunSeconds(1);
    EXPECT_NEAR(list.Position().y, 0, 1e-4f);
    EXPECT_EQ(Texts().back(), "row 29");
    Swipe(BoxOf("Thumb").Centre(), BoxOf("Thumb").Centre() + Vec2(0, 700), 5);
    EXPECT_FLOAT_EQ(list.Position().y, 1);
}

TEST_F(UiControlsTest, APanelEasesOutAndTakesNoSecondTapMeanwhile) {
    Show(R"(
- {name: Behind, Label: {Text: behind}}
- {name: Panel, template: ui/Panel, with: {title: Hello}, change: {Body: {children: [{name: A, template: ui/Button}]}}})");
    HearClicks({"A"});
    Hear(On<Popup>("Panel").OnClosed, "closed");
    EXPECT_THAT(Texts(), ElementsAre("Hello"));
    Tap("Close");
    // The panel is still on the screen while it eases out, but its button must no longer answer.
    Tap("A");
    EXPECT_TRUE(Named("Panel").IsActive());
    RunSeconds(0.5f);
    EXPECT_THAT(Heard(), ElementsAre("closed"));
    EXPECT_THAT(Texts(), ElementsAre("behind"));
}

TEST_F(UiControlsTest, CanvasesInTheWorldAndBeforeACameraAreTouchedWhereTheyAreSeen) {
    // The camera is called Screen because Hear connects its events through a node of that name.
    Load(R"(
- {name: Screen, tag: MainCamera, at: [3, 2, -10], turn: [5, -10, 0], Camera: {}}
- name: Layer
  UiGroup: {}
  children:
    - name: Board
      turn: [0, 40, 10]
      scale: 0.01
      Canvas: {Space: world, Size: [800, 600]}
      children: [{name: A, template: ui/Button, with: {text: Far}, at: [100, 100]}]
- name: Glass
  Canvas: {Space: camera}
  children: [{name: B, template: ui/Button, with: {text: Near}, UiRect: {Anchor: bottom-left}}]
- {name: Sign, at: [0, 4, 0], WorldText: {Text: <b>Sign</b>}}
- {name: Unseen, at: [0, 0, -20], WorldText: {Text: Unseen}})");
    RunFrames();
    HearClicks({"A", "B"});
    // The sign's tags are left out, and so is the text behind the camera, which stands at -10 and
    // looks forward.
    EXPECT_THAT(Texts(), ElementsAre("Sign", "Far", "Near"));
    const auto controls = UiSurvey::Take().Controls;
    for (const SeenControl& control : controls) Tap(control.Position);
    EXPECT_THAT(Heard(), ElementsAre("A", "B"));
    EXPECT_EQ(controls.at(1).Caption, "Near");
    // The button sits in the bottom left corner, so its centre is half of its width of 420 from
    // the edge.
    EXPECT_THAT(controls.at(1).Position, IsNear(Vec2(210, 70), 0.1f));

    // A group that holds a canvas fades it, and what has faded takes no touches.
    On<UiGroup>("Layer").Opacity = 0;
    RunFrames();
    EXPECT_THAT(Texts(), ElementsAre("Sign", "Near"));
    Tap(controls.at(0).Position);
    EXPECT_THAT(Heard(), IsEmpty());
}

}  // namespace
}  // namespace hoplark
