/*
 * Lists parks as buttons and turns a press on one into the home park. The Show methods that list
 * parks ask HoplarkLocalizer for them and hand the answer to MakeList, which reuses the buttons
 * made earlier and renames them after the park ids. A press reaches ChooseHoplark, which reads the
 * id back from the button's name. Choosing and cancelling both record their outcome in a dialogue
 * global first and then end in ClosePanel, which lets the waiting UIManager go on.
 */
#include "lobby/parks/LocationGUI.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/ui/LobbyPeers.h"
#include "lobby/ui/UIManager.h"

namespace hoplark {
namespace {

using namespace LobbyGlobals;
constexpr std::string_view kOpen = "CenterPanelOpen";
constexpr std::string_view kClose = "CenterPanelClose";

/// The label of the first node below the button (not the button itself, which is named after a park) whose name holds
/// the piece.
Ref<Label> LabelOf(Node& button, std::string_view piece) {
    for (const Ref<Node>& child : button.Children()) {
        if (const Ref<Node> found = child->FindNameContaining(piece, Include::Inactive)) {
            // A matching node without a label does not end the search: the next child is tried.
            if (const Ref<Label> label = found->Find<Label>(Include::Inactive)) return label;
        }
    }
    return {};
}

void SetText(Node& button, std::string_view piece, std::string text) {
    if (const Ref<Label> label = LabelOf(button, piece)) label->Text = std::move(text);
}

}  // namespace

void LocationGUI::Describe(Schema<LocationGUI>& type) {
    // The two ShowLocalHoplarks overloads share one action name, so the casts below are needed to
    // tell the compiler which is meant.
    type.Base<DebugBehaviour>()
        .Field("buttonTemplate", &LocationGUI::buttonTemplate)
        .Field("grid", &LocationGUI::grid)
        .Field("inputPanel", &LocationGUI::inputPanel)
        .Action("ShowLocalHoplarks",
                static_cast<void (LocationGUI::*)(const Ref<UIManager>&)>(&LocationGUI::ShowLocalHoplarks))
        .Action("ShowLocalHoplarks", static_cast<void (LocationGUI::*)()>(&LocationGUI::ShowLocalHoplarks))
        .Action("ShowStateInput", &LocationGUI::ShowStateInput)
        .Action("ShowStateHoplarks", &LocationGUI::ShowStateHoplarks)
        .Action("ShowCountryHoplarks", &LocationGUI::ShowCountryHoplarks)
        .Action("ChooseHoplark", &LocationGUI::ChooseHoplark)
        .Action("Cancel", &LocationGUI::Cancel)
        .Action("ClosePanel", &LocationGUI::ClosePanel);
}

void LocationGUI::OnCreate() {
    animator = Owner().Get<Animator>();
}

void LocationGUI::ShowLocalHoplarks(const Ref<UIManager>& manager) {
    // Kept until ClosePanel takes it. The state and country lists leave it alone, so a search made
    // after the nearest parks still resumes the same dialogue. Null means there is none to resume.
    UIMgr = manager;
    if (const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance()) {
        MakeList(localizer->GetClosestHoplarks(kClosest));
    }
    if (animator) animator->Play(kOpen);
}

void LocationGUI::ShowStateInput() {
    if (inputPanel) inputPanel->Play(kOpen);
}

void LocationGUI::ShowStateHoplarks(const Ref<InputField>& input) {
    if (animator) animator->Play(kOpen);
    // The typed code is passed on as it is, and a missing field counts as an empty code.
    const std::string code = input ? input->Text : "";
    DebugLog("state " + code);
    if (const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance())
        MakeList(localizer->GetStateHoplarks(code));
}

void LocationGUI::ShowCountryHoplarks(const Ref<InputField>& input) {
    if (animator) animator->Play(kOpen);
    const std::string code = input ? input->Text : "";
    DebugLog("country " + code);
    if (const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance()) {
        MakeList(localizer->GetCountryHoplarks(code));
    }
}

void LocationGUI::ChooseHoplark(const Ref<Node>& button) {
    if (!button) return;
    if (const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance()) {
        // The node's name is the park id that MakeList gave it, so the name must not be changed
        // for display.
        localizer->SetHoplarkHomeBase(button->Name());
    }
    // Set before ClosePanel, because the dialogue that goes on there can ask for it.
    DialogueSystem::SetGlobalBoolean(kHomeParkKnown, true);
    // What shows only with a home park, the park's own panel in the zip menu, shows from now on.
    if (UIMgr && UIMgr->lobbyDirector) UIMgr->lobbyDirector->LockOff();
    ClosePanel();
}

void LocationGUI::Cancel() {
    DialogueSystem::SetGlobalBoolean(kHomeParkKnown, false);
    ClosePanel();
}

void LocationGUI::ClosePanel() {
    if (animator) animator->Play(kClose);
    // The member is emptied before the calls, so a second close does not continue the dialogue
    // twice, and a manager set while these calls run is not wiped afterwards.
    if (const Ref<UIManager> manager = std::exchange(UIMgr, {})) {
        manager->ContinueDialogue();
        manager->UpdateDialogBox();
    }
}

void LocationGUI::MakeList(const std::optional<std::vector<HoplarkLocation>>& parks) {
    // Hidden first, so that a shorter list leaves no old parks behind: after ten parks and then
    // four, buttons 4 to 9 stay hidden. Without a list the panel is left empty.
    for (const Ref<Node>& button : buttons) {
        if (button) button->SetActive(false);
    }
    if (!parks) return;
    DebugLog(fmt::format("{} parks", parks->size()));
    if (!buttonTemplate) return DebugLogError("there is no button template to list the parks with");
    for (size_t i = 0; i < parks->size(); ++i) {
        // One button at most is missing here, as i grows by one: with 4 made and 6 parks, i = 4
        // and i = 5 each add one.
        if (buttons.size() <= i) buttons.push_back(MakeButton());
        const HoplarkLocation& park = (*parks)[i];
        Node& button = *buttons[i];
        SetText(button, "Name", park.name);
        SetText(button, "Town", park.town + " " + park.country);
        button.SetName(park.id);
        button.SetActive(true);
    }
    if (grid) {
        // A new list must not inherit how far the previous one was scrolled. The sideways offset
        // is kept.
        if (const Ref<UiRect> rect = grid->Get<UiRect>()) rect->SetOffset({rect->Offset.x, 0});
        if (const Ref<ScrollView> scroll = grid->FindAbove<ScrollView>()) scroll->SetVerticalPosition(1);
    }
}

Ref<Node> LocationGUI::MakeButton() {
    const Ref<Node> button = buttonTemplate->Copy(grid);
    button->SetLocalPosition(Vec3(1));
    button->SetLocalScale(Vec3(1));
    if (const Ref<Button> control = button->Find<Button>(Include::Inactive)) {
        // The handler holds the button, not a park, so it stays right when MakeList gives the
        // button another park.
        control->OnClick.Connect(*this, [this, button] { ChooseHoplark(button); });
    }
    return button;
}

}  // namespace hoplark
