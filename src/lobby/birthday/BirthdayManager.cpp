/*
 * Runs the birthday editor: a list of children, each with a dressed figure on a stage of its own
 * and a button that shows it through a camera. StartUp rebuilds the list from StoredSettings; Save
 * sorts it by starting time and writes it back. Actions arrive with a button's node, which
 * FindCharacter turns into a list position. EditCharacter leaves for the dressing scene and passes
 * the child through settings, which StartUp merges into the list on return. Frame by frame,
 * OnFrame repeats a held time counter and updates the hint, while OnLateFrame switches off camera
 * views scrolled out of sight.
 */
#include "lobby/birthday/BirthdayManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "core/scenes/SceneFade.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/CameraView.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/Clock.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr std::string_view kOpenPanel = "CenterPanelOpen";
constexpr float kSettle = 0.1f;  ///< seconds after the last figure is dressed, before the buttons are made

/// The first label on the node or below it.
Ref<Label> FindLabel(const Ref<Node>& node) {
    return node ? node->Find<Label>(Include::Inactive) : Ref<Label>{};
}

// Does nothing for a label the scene lacks, so callers pass on whatever they found.
void Show(const Ref<Label>& label, std::string text) {
    if (label) label->Text = std::move(text);
}

/// The label of a button's "Time" child, which lies on that child's first child.
Ref<Label> TimeLabel(const Ref<Node>& button) {
    if (!button) return {};
    for (const Ref<Node>& child : button->Children()) {
        if (child->Name().find("Time") == std::string::npos) continue;
        const std::vector<Ref<Node>> below = child->Children();
        return below.empty() ? Ref<Label>{} : FindLabel(below.front());
    }
    return {};
}

}  // namespace

void BirthdayManager::Describe(Schema<BirthdayManager>& type) {
    type.Base<DebugBehaviour>()
        .Field("birthdayXML", &BirthdayManager::birthdayXML)
        .Field("avatarTemplate", &BirthdayManager::avatarTemplate)
        .Field("initPos", &BirthdayManager::initPos)
        .Field("buttonTemplate", &BirthdayManager::buttonTemplate)
        .Field("buttonGrid", &BirthdayManager::buttonGrid)
        .Field("defaultSet", &BirthdayManager::defaultSet)
        .Field("loading", &BirthdayManager::loading)
        .Field("customIndex", &BirthdayManager::customIndex)
        .Field("currentIndex", &BirthdayManager::currentIndex)
        .Field("openButton", &BirthdayManager::openButton)
        .Field("timePopUp", &BirthdayManager::timePopUp)
        .Field("showButton", &BirthdayManager::showButton)
        .Field("showHint", &BirthdayManager::showHint)
        .Field("nameDisplay", &BirthdayManager::nameDisplay)
        .Field("hourDisplay", &BirthdayManager::hourDisplay)
        .Field("minutesDisplay", &BirthdayManager::minutesDisplay)
        .Field("amDisplay", &BirthdayManager::amDisplay)
        .Field("timeDir", &BirthdayManager::timeDir)
        .Field("timeType", &BirthdayManager::timeType)
        .Field("tick", &BirthdayManager::tick)
        .Action("MakeNewCharacterButton", &BirthdayManager::MakeNewCharacterButton)
        .Action("EditCharacter", &BirthdayManager::EditCharacter)
        .Action("RemoveCharacter", &BirthdayManager::RemoveCharacter)
        .Action("SetTime", &BirthdayManager::SetTime)
        .Action("SetTimeDone", &BirthdayManager::SetTimeDone)
        .Action("CounterPlusPress", &BirthdayManager::CounterPlusPress)
        .Action("CounterMinPress", &BirthdayManager::CounterMinPress)
        .Action("CounterReleased", &BirthdayManager::CounterReleased)
        .Action("StartShow", &BirthdayManager::StartShow);
}

// The order matters: the customizer must be ready before figures ask to be dressed, all of them
// must be finished before the buttons are made, and ready_ is set last because the show button and
// the hint depend on it.
Routine BirthdayManager::StartUp() {
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    if (!customizer) co_return;
    co_await Until([&] { return !customizer || customizer->IsReady(); });
    StoredSettings& settings = StoredSettings::Current();
    customIndex = settings.GetInt(kIndexSetting, -1);
    co_await NextFrame();
    // Back from the dressing room: the panel opens again on the child that was dressed.
    if (customIndex != -1 && openButton) openButton->Click();
    // Cleared so that a later start does not merge the same look again; customIndex keeps the
    // value for this run.
    settings.SetInt(kIndexSetting, -1);
    birthdayXML = settings.GetString(kListSetting);
    for (const std::string_view entry : BirthdayCharacter::SplitList(birthdayXML)) {
        AddBirthdayCharacter(entry);
        // Steps along with the entries so that AddBirthdayCharacter can recognise the dressed
        // child: with customIndex 2, the third entry is the one that gets the new look.
        ++currentIndex;
    }
    co_await Until([&] { return !customizer || customizer->IsFinished(); });
    co_await Seconds(kSettle);
    MakeButtons();
    // The merged look and name are only in memory until this. It runs after MakeButtons so that
    // sorting can put the buttons in order too.
    if (customIndex != -1) Save();
    ready_ = true;
    UpdateShowButton();
}

void BirthdayManager::AddBirthdayCharacter(std::string_view stored) {
    BirthdayCharacter character(stored, this);
    // This child comes back from the dressing room: its look and name are taken from the settings,
    // its hour and minutes stay those of the stored list.
    if (customIndex != -1 && customIndex == currentIndex) {
        StoredSettings& settings = StoredSettings::Current();
        character.customization = settings.GetString(kLookSetting);
        character.name = BirthdayCharacter::CleanName(settings.GetString(kNameSetting));
    }
    if (character.customization.empty()) character.customization = defaultSet;
    if (avatarTemplate) {
        const Vec3 at = initPos ? initPos->Position() : kStageOrigin;
        const Quat turn = initPos ? initPos->Rotation() : Quat(1, 0, 0, 0);
        // stagesMade_ goes up with each figure and RemoveCharacter does not lower it. Going by the
        // list's size instead could put a new figure on a stage still in use: after removing the
        // first of three, the next would land on the third's place.
        character.avatar = avatarTemplate->Copy(at + Vec3(kStageSpacing * static_cast<float>(stagesMade_++), 0, 0),
                                                turn, initPos ? initPos->Parent() : Ref<Node>{});
        character.avatar->SetActive(true);
        Ref<Node> figure = character.avatar->FindNamed("Figure", Include::Inactive);
        // A template without a "Figure" node is dressed as a whole.
        if (!figure) figure = character.avatar;
        if (const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance()) {
            try {
                customizer->RequestCustomization(character.customization, figure);
            } catch (const std::exception& error) {
                DebugLogWarning(
                    fmt::format("a birthday look could not be read ({}); the standard look is worn", error.what()));
                // The standard look replaces the unreadable one in the entry itself, so the next
                // Save stores it. The second request is outside any try, so defaultSet has to be
                // readable.
                character.customization = defaultSet;
                customizer->RequestCustomization(character.customization, figure);
            }
        }
    }
    birthdayCharacters.push_back(std::move(character));
}

// Fills a copy of the template by looking for "Name", "Avatar" and "Time" within its children's
// names. The first match decides, so a child called "NameTime" would be treated as the name.
// Without a template or grid, character.button stays empty, which the other methods allow for.
void BirthdayManager::MakeButton(BirthdayCharacter& character) {
    if (!buttonTemplate || !buttonGrid) return DebugLogError("there is no button template or grid for birthdays");
    const Ref<Node> button = buttonTemplate->Copy(buttonGrid);
    button->SetActive(true);
    button->SetLocalScale(Vec3(1));
    button->SetLocalPosition(Vec3(-100));
    for (const Ref<Node>& child : button->Children()) {
        const std::string& name = child->Name();
        if (name.find("Name") != std::string::npos) {
            Show(FindLabel(child), character.name.empty() ? kUnnamed : character.name);
        } else if (name.find("Avatar") != std::string::npos) {
            // The figure stands on its own stage; the button shows what that stage's camera sees.
            const Ref<CameraView> view = child->Find<CameraView>(Include::Inactive);
            const Ref<Node> eye =
                character.avatar ? character.avatar->FindNamed("Camera", Include::Inactive) : Ref<Node>{};
            if (view && eye) view->View = eye->Get<Camera>();
        } else if (name.find("Time") != std::string::npos) {
            Show(TimeLabel(button), character.TimeText());
        }
    }
    character.button = button;
}

void BirthdayManager::MakeButtons() {
    for (size_t i = 0; i < birthdayCharacters.size(); ++i) {
        MakeButton(birthdayCharacters[i]);
        if (birthdayCharacters[i].button) birthdayCharacters[i].button->SetSiblingIndex(static_cast<int>(i));
    }
}

// Ignored while loading is set, which EditCharacter does once it starts to leave for the dressing
// scene.
void BirthdayManager::MakeNewCharacterButton(const Ref<Node>& node) {
    if (loading) return;
    PlaySound("ButtonConfirm");
    Start(AddNewCharacter(node));
}

Routine BirthdayManager::AddNewCharacter(Ref<Node> newButton) {
    // Empty text gives a child with no name, no time set and, from AddBirthdayCharacter, the
    // standard look.
    AddBirthdayCharacter("");
    const Ref<Node> stage = birthdayCharacters.back().avatar;
    co_await EndOfFrame();
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    co_await Until([&] { return !customizer || customizer->IsFinished(); });
    co_await Seconds(kSettle);
    // Found again by its stage: the list may have changed while the figure was dressed.
    const auto added = std::ranges::find_if(birthdayCharacters, [&](const BirthdayCharacter& character) {
        return character.avatar == stage && !character.button;
    });
    if (added == birthdayCharacters.end()) co_return;
    MakeButton(*added);
    UpdateShowButton();
    // Puts the given node last among its siblings: with five children its index becomes 4.
    if (newButton) newButton->SetSiblingIndex(static_cast<int>(newButton->Parent()->Children().size()) - 1);
}

void BirthdayManager::Save() {
    // Sorted before writing, so that a child's place in the stored text equals its place in the
    // list. EditCharacter and StartUp count on that.
    Resort(true);
    std::string list;
    for (const BirthdayCharacter& character : birthdayCharacters) {
        list += fmt::format("<{0}>{1}</{0}>", BirthdayCharacter::kElement, character.Save());
    }
    birthdayXML = list;
    StoredSettings::Current().SetString(kListSetting, std::move(list));
}

// Sorts by starting time; a party at 14:30 counts as 14.5 and one with no time set as 24, which
// puts it last. The sort is stable, so equal times keep their order. Entries move within the
// vector, so an index, pointer or reference taken before the call may then mean another child.
void BirthdayManager::Resort(bool visual) {
    std::stable_sort(
        birthdayCharacters.begin(), birthdayCharacters.end(),
        [](const BirthdayCharacter& a, const BirthdayCharacter& b) { return a.StartTime() < b.StartTime(); });
    if (!visual) return;
    for (size_t i = 0; i < birthdayCharacters.size(); ++i) {
        if (birthdayCharacters[i].button) birthdayCharacters[i].button->SetSiblingIndex(static_cast<int>(i));
    }
}

int BirthdayManager::FindCharacter(const Ref<Node>& node) const {
    for (size_t i = 0; i < birthdayCharacters.size(); ++i) {
        // The test on node matters: an empty node would otherwise match the first child that has
        // no button.
        if (node && birthdayCharacters[i].button == node) return static_cast<int>(i);
    }
    return -1;
}

// Looks the child up through its button at each call, because Save sorts the list and removal
// shifts it. The pointer holds only until the list next changes.
BirthdayCharacter* BirthdayManager::TimeCharacter() {
    const int at = FindCharacter(timeButton_);
    return at < 0 ? nullptr : &birthdayCharacters[static_cast<size_t>(at)];
}

void BirthdayManager::EditCharacter(const Ref<Node>& node) {
    if (loading) return;
    // Comes before the search, since it sorts the list: the index stored below must be the one
    // that StartUp will count to in the saved text.
    Save();
    const int at = FindCharacter(node);
    if (at < 0) return;
    // Blocks the other actions that test it from here on, so the list cannot be changed by them
    // while the scene fades.
    loading = true;
    const BirthdayCharacter& character = birthdayCharacters[static_cast<size_t>(at)];
    StoredSettings& settings = StoredSettings::Current();
    settings.SetString(kLookSetting, character.customization);
    settings.SetInt(kIndexSetting, at);
    settings.SetString(kNameSetting, character.name);
    PlaySound("MenuCustomization");
    if (const Ref<SceneFade> fade = SceneFade::GetInstance()) fade->StartFadeIn(kDressingScene);
}

void BirthdayManager::RemoveCharacter(const Ref<Node>& node) {
    if (loading) return;
    const int at = FindCharacter(node);
    if (at < 0) return;
    BirthdayCharacter& character = birthdayCharacters[static_cast<size_t>(at)];
    // The nodes are destroyed while the entry still refers to them; erase ends the reference.
    if (character.avatar) character.avatar->Destroy();
    if (character.button) character.button->Destroy();
    if (timeButton_ == node) timeButton_ = {};
    birthdayCharacters.erase(birthdayCharacters.begin() + at);
    UpdateShowButton();
    PlaySound("ButtonCancel");
}

void BirthdayManager::SetTime(const Ref<Node>& node) {
    if (loading) return;
    const int at = FindCharacter(node);
    if (at < 0) return;
    // Must be set before the CounterPressed calls, which find their child through it.
    timeButton_ = node;
    const std::string& name = birthdayCharacters[static_cast<size_t>(at)].name;
    Show(nameDisplay, name.empty() ? kUnnamed : name);
    // A step of 0 changes no valid time and only fills the displays. An hour of 24, meaning not
    // set, becomes (24 + 0 + 24) % 24 = 0, so the popup opens at 12 AM.
    CounterPressed(0, "m");
    CounterPressed(0, "h");
    PlaySound("MenuOptions");
    if (timePopUp) timePopUp->Play(kOpenPanel);
}

// Stops a counter that is still held, then saves. The child is looked up only after Save, which
// may have moved it, and timeButton_ is cleared last because that lookup needs it.
void BirthdayManager::SetTimeDone() {
    CounterReleased();
    Save();
    if (BirthdayCharacter* character = TimeCharacter()) Show(TimeLabel(character->button), character->TimeText());
    timeButton_ = {};
    PlaySound("ButtonConfirm");
}

void BirthdayManager::CounterPressed(int dir, const std::string& type) {
    BirthdayCharacter* character = TimeCharacter();
    if (!character) return;
    if (type == "m") {
        // Adding 60 keeps the sum from going negative: 0 minutes and a step of -1 give 59. Going
        // from 59 to 0 does not carry into the hour.
        character->minutes = (character->minutes + dir + 60) % 60;
        Show(minutesDisplay, fmt::format("{:02}", character->minutes));
    } else if (type == "h") {
        // Wraps the same way, 23 to 0 and 0 to 23, and the AM or PM label follows the new hour.
        character->hour = (character->hour + dir + 24) % 24;
        Show(hourDisplay, BirthdayCharacter::TwelveHour(character->hour));
        Show(amDisplay, character->hour > 11 ? "PM" : "AM");
    }
}

// Steps once at the press itself; the type left in timeType makes OnFrame repeat the step until
// CounterReleased.
void BirthdayManager::CounterPlusPress(const std::string& type) {
    timeType = type;
    timeDir = 1;
    tick = 0;
    CounterPressed(timeDir, timeType);
    PlaySound("ButtonNext");
}

void BirthdayManager::CounterMinPress(const std::string& type) {
    timeType = type;
    timeDir = -1;
    tick = 0;
    CounterPressed(timeDir, timeType);
    PlaySound("ButtonPrevious");
}

void BirthdayManager::CounterReleased() {
    timeDir = 0;
    tick = 0;
    // An empty type is what tells OnFrame that no counter is held.
    timeType.clear();
}

void BirthdayManager::OnFrame() {
    UpdateShowHint();
    if (timeType.empty()) return;
    tick += Time::Delta();
    const float fraction = tick - std::floor(tick);
    // The fraction of tick is the time since the last step, and its whole part counts the repeats.
    // The first repeat comes once the fraction passes kFirstRepeat and sets tick to 1, the next
    // sets it to 2. When tick has passed kFastAfter, passing kFastRepeat is enough.
    if (fraction > kFirstRepeat || (tick > kFastAfter && fraction > kFastRepeat)) {
        CounterPressed(timeDir, timeType);
        tick = std::floor(tick) + 1;
    }
}

// Leaves a camera view on only while some of its height lies within the window, the parent of the
// grid.
void BirthdayManager::OnLateFrame() {
    const Ref<Node> window = buttonGrid ? buttonGrid->Parent() : Ref<Node>{};
    if (!window) return;
    const Rect shown = UiRect::AreaOf(*window);
    const Mat4 toWindow = glm::inverse(window->WorldMatrix());
    for (const BirthdayCharacter& character : birthdayCharacters) {
        if (!character.button) continue;
        const Ref<CameraView> view = character.button->Find<CameraView>(Include::Inactive);
        if (!view) continue;
        // Moved into the window's own space, so that it can be compared with the window's area.
        const float middle = (toWindow * Vec4(view->Owner().Position(), 1)).y;
        const float half = UiRect::AreaOf(view->Owner()).height / 2;
        // With a window from -200 to 200 and a view 100 high, a middle at 230 reaches down to 180
        // and counts as inside; one at 260 ends at 210 and does not.
        const bool inside = middle + half > shown.y && middle - half < shown.y + shown.height;
        if (view->IsEnabled() != inside) view->SetEnabled(inside);
    }
}

void BirthdayManager::PlaySound(const char* id) {
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed(id);
}

void BirthdayManager::StartShow() {
    if (loading || birthdayCharacters.empty()) return;
    // Writes the current list to the settings before the scene is left.
    Save();
    PlaySound("ButtonConfirm");
    if (const Ref<SceneFade> fade = SceneFade::GetInstance()) fade->StartFadeIn(kShowScene);
}

void BirthdayManager::UpdateShowButton() {
    // Hidden until StartUp has finished, and again whenever the last child is removed.
    if (showButton) showButton->SetActive(ready_ && !birthdayCharacters.empty());
}

void BirthdayManager::UpdateShowHint() {
    if (!showHint) return;
    // A party runs from its start to the next one's, and the last until midnight: only before the first start of the
    // day is none on.
    const auto first = std::ranges::min_element(
        birthdayCharacters, {}, [](const BirthdayCharacter& character) { return character.StartTime(); });
    const CalendarTime local = Clock::Current().Local();
    // On the scale of StartTime: 9:30 is 9.5, so with a first party at 10:00 the hint shows, and
    // from 10:00 on it is hidden.
    const float now = static_cast<float>(local.hour) + static_cast<float>(local.minute) / 60;
    const bool none = ready_ && first != birthdayCharacters.end() && now < first->StartTime();
    if (showHint->Owner().IsActiveSelf() != none) showHint->Owner().SetActive(none);
    if (!none) return;
    const std::string text =
        fmt::format("No party is on before {}: the show goes on to the boards.", first->TimeText());
    // Written only when it differs, so the label is not set anew on each frame.
    if (showHint->Text != text) showHint->Text = text;
}

}  // namespace hoplark
