// The group and subgroup buttons of the dressing room's tabs: a group opens out its members in the grid beside it, a
// subgroup opens them in a window of their own.
#include <charconv>
#include <cmath>

#include "avatar/screen/CustomiserButton.h"
#include "avatar/screen/CustomiserGUI.h"
#include "core/audio/SoundPoolManager.h"
#include "economy/products/ProductGroupManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

// A group of ten members takes half a second to open, as `GroupRoutine` waits this long after each
// one.
constexpr float kMemberInterval = 0.05f;  ///< seconds between two members showing
constexpr float kScrollHold = 1;          ///< seconds that the scroll view is led after its target last moved
constexpr float kSubgroupCloseWait = 0.5f;

// The whole text has to be a number: "12" gives 12, while "12a", " 12" and an empty text give
// nothing. A minus sign is accepted, so callers still check the range with `ValidGroup` or
// `ValidSubgroup`.
std::optional<int> NumberIn(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The label is looked for on the first child of the "Amount" node. A button without that node or
// label simply shows no count.
void ShowCount(const Ref<Node>& container, int count) {
    const Ref<Node> amount = container ? container->At("Amount") : Ref<Node>();
    if (!amount || amount->ChildCount() == 0) return;
    if (const Ref<Label> label = amount->Child(0)->Get<Label>()) label->Text = std::to_string(count);
}

// Unlike `ShowCount`, this needs a container that is not null.
void MarkNew(const Ref<Node>& container) {
    if (const Ref<CustomiserButton> face = container->Get<CustomiserButton>()) face->New();
}

/// The active children of a parent, and where one of them stands among them.
std::pair<int, int> GetActiveChildCount(const Node& parent, const Node& child) {
    int count = 0, position = 0;
    for (const Ref<Node>& each : parent.Children()) {
        // Taken before the child itself is counted, so the position is the number of active
        // siblings ahead of it. With A active, B inactive and C active, C gives a count of 2 and a
        // position of 1.
        if (each.Get() == &child) position = count;
        if (each->IsActiveSelf()) ++count;
    }
    return {count, position};
}

}  // namespace

// `nr` indexes both the headings and the button list and is not checked here, so the caller must
// pass one that exists in both.
void CustomiserGUI::MakeGroupButton(const Ref<Node>& grid, int nr, bool subgroup, bool locked) {
    const Ref<Node>& templateNode = subgroup ? subgroupTemplate : groupTemplate;
    if (!templateNode || !groupManager) return DebugLogError("there is no template for a group button");
    const Ref<Node> button = templateNode->Copy(grid);
    button->SetLocalScale(Vec3(1));
    const std::vector<ProductGroup>& headings = subgroup ? groupManager->subgroups : groupManager->groups;
    if (const Ref<CustomiserButton> face = button->Get<CustomiserButton>()) {
        face->SetState(true, locked);
        face->SetIcon(headings[nr].icon, false);
    }
    // The name carries the number back to the click handlers: "3" is read by `OpenGroup`, "s3" by
    // `OpenSubgroup`. `CleanupGroups` also tells a subgroup from a product by the leading "s".
    button->SetName(subgroup ? "s" + std::to_string(nr) : std::to_string(nr));
    if (subgroup) {
        if (const Ref<Button> control = button->Get<Button>())
            control->OnClick.Connect(*this, [this, button] { OpenSubgroup(button); });
        subgroupButtons[nr] = GroupButton{.containerButton = button};
    } else {
        if (const Ref<Toggle> toggle = button->Get<Toggle>()) {
            // A group's toggle is on while the group is closed, so the first click turns it off
            // and opens the group. Setting it silently keeps `OpenGroup` from running now.
            toggle->SetOnSilently(true);
            toggle->OnChanged.Connect(*this, [this, button](bool) { OpenGroup(button); });
        }
        groupButtons[nr] = GroupButton{.containerButton = button};
    }
}

void CustomiserGUI::AddButtonToGroup(const Ref<Node>& button, int groupNr, bool isNew, bool isPack) {
    if (!ValidGroup(groupNr) || !groupButtons[groupNr]) return;
    GroupButton& group = *groupButtons[groupNr];
    button->SetActive(isPack);
    // The first member goes right after the group's button and later ones after the last member:
    // with the button at 4, they land at 5, 6 and so on. This may refer to an element of
    // `group.buttons`, so it must not be used after the `push_back` below.
    const Ref<Node>& after = group.buttons.empty() ? group.containerButton : group.buttons.back();
    button->SetParent(after->Parent());
    button->SetSiblingIndex(after->SiblingIndex() + 1);
    group.buttons.push_back(button);
    if (isNew) MarkNew(group.containerButton);
    // Only refreshes the label; a group's own count is added up later, in `CleanupGroups`.
    AddCounterToGroup(groupNr, 0);
}

void CustomiserGUI::AddButtonToSubgroup(const Ref<Node>& button, int nr, bool locked, bool isNew) {
    if (!ValidSubgroup(nr) || !subgroupButtons[nr]) return;
    GroupButton& subgroup = *subgroupButtons[nr];
    button->SetActive(false);
    subgroup.buttons.push_back(button);
    // `CleanupGroups` adds this count to the parent group's, so subgroups have to be filled before
    // it runs.
    if (!locked) ++subgroup.unlockedItems;
    ShowCount(subgroup.containerButton, subgroup.unlockedItems);
    // While the subgroup is closed its buttons are kept under its own button; `SubgroupRoutine`
    // moves them to the window's grid and back.
    if (const Ref<Node> holder = subgroup.containerButton->At("Buttons")) button->SetParent(holder);
    if (isNew) MarkNew(subgroup.containerButton);
}

// Puts each member into a wrapper copied from the item template and totals the group's unlocked
// items. Run it once per group, after all members are added: a second pass would wrap the
// wrappers, whose names and buttons are no longer the members' own.
void CustomiserGUI::CleanupGroups(const std::vector<int>& groupArray) {
    if (!groupItemTemplate) return;
    for (const int nr : groupArray) {
        if (!ValidGroup(nr) || !groupButtons[nr]) continue;
        GroupButton& group = *groupButtons[nr];
        for (Ref<Node>& member : group.buttons) {
            const Ref<Node> wrapper = groupItemTemplate->Copy(group.containerButton->Parent());
            wrapper->SetLocalScale(Vec3(1));
            if (member->Name().starts_with('s')) {
                const std::optional<int> sub = NumberIn(std::string_view(member->Name()).substr(1));
                if (sub && ValidSubgroup(*sub) && subgroupButtons[*sub]) {
                    const int unlocked = subgroupButtons[*sub]->unlockedItems;
                    // A subgroup counts for all that it holds: one with 2 unlocked items and a
                    // clickable product beside it make 3.
                    group.unlockedItems += unlocked;
                    if (unlocked == 0) {
                        // A subgroup with nothing unlocked cannot be opened.
                        if (const Ref<Button> control = member->Get<Button>()) control->Interactable = false;
                    }
                }
            } else if (const Ref<Button> control = member->Get<Button>(); control && control->Interactable) {
                ++group.unlockedItems;
            }
            // Read before the member moves into the wrapper, since its index would then be its
            // place inside the slot.
            const int place = member->SiblingIndex();
            const Ref<Node> slot = wrapper->At("Button");
            member->SetActive(true);
            member->SetParent(slot ? slot : wrapper, Keep::LocalPose);
            member->SetLocalPosition(Vec3(0));
            wrapper->SetSiblingIndex(place);
            // From here on the wrapper decides what is seen: the member inside stays active, and
            // opening the group activates the wrapper.
            wrapper->SetActive(false);
            // `member` refers to the list's entry, so the group now shows and hides the wrapper
            // instead of the bare button.
            member = wrapper;
        }
        AddCounterToGroup(nr, 0);
    }
}

// `extra` is added to the label only and is not stored, so a later call with 0 shows the plain
// count again.
void CustomiserGUI::AddCounterToGroup(int groupNr, int extra) {
    if (!ValidGroup(groupNr) || !groupButtons[groupNr]) return;
    const GroupButton& group = *groupButtons[groupNr];
    ShowCount(group.containerButton, extra + group.unlockedItems);
}

// Opening and closing

void CustomiserGUI::OpenGroup(const Ref<Node>& trans) {
    if (!trans) return;
    const std::optional<int> nr = NumberIn(trans->Name());
    if (!nr || !ValidGroup(*nr) || !groupButtons[*nr]) return;
    const Ref<Toggle> toggle = trans->Get<Toggle>();
    // The click has already flipped the toggle, so on means that the player is closing the group.
    const bool closing = toggle && toggle->IsOn;
    if (closing && *nr != openGroup) return;  // the echo of a group closed by the routine
    if (_audioManager) _audioManager->PlaySoundPushed(closing ? "GroupClose" : "GroupOpen");
    Start(GroupRoutine(*nr, trans));
}

// Closes the open group first, then opens `nr` unless that was the one just closed. With 3 open, a
// call for 3 only closes it, and a call for 5 closes 3 and opens 5.
Routine CustomiserGUI::GroupRoutine(int nr, Ref<Node> button) {
    const int wasOpen = std::exchange(openGroup, 0);
    if (ValidGroup(wasOpen) && groupButtons[wasOpen]) {
        const GroupButton& open = *groupButtons[wasOpen];
        for (auto member = open.buttons.rbegin(); member != open.buttons.rend(); ++member) {
            if (*member) (*member)->SetActive(false);
        }
        if (const Ref<Toggle> toggle = open.containerButton->Get<Toggle>()) toggle->SetOnSilently(true);
    }
    if (wasOpen == nr || !button) co_return;

    const Ref<Node> grid = button->Parent();
    // With four buttons to a row, position 9 is in row 2, counted from 0, and 10 active buttons
    // fill 3 rows. At least one row is reported, so the divisions below never divide by zero.
    const auto rows = [&] {
        const auto [count, position] = GetActiveChildCount(*grid, *button);
        return std::pair{position / kButtonsPerRow,
                         std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) / kButtonsPerRow)))};
    };
    auto [row, rowCount] = rows();
    // The first row gives 1 and lower rows less: row 2 of 4 gives 0.5.
    targetPosition = 1 - static_cast<float>(row) / static_cast<float>(rowCount);
    Start(ScrollHold(grid));
    // Each member shown can add a row, so the target is worked out again while the button's own
    // row stays: row 1 gives 0.5 of 2 rows and 0.75 of 4. The list must not change during the
    // waits, as the loop holds its place in it.
    for (const Ref<Node>& member : groupButtons[nr]->buttons) {
        if (member) member->SetActive(true);
        co_await Seconds(kMemberInterval);
        // The nodes may have been destroyed during the wait.
        if (!grid || !button) co_return;
        rowCount = rows().second;
        targetPosition = 1 - static_cast<float>(row) / static_cast<float>(rowCount);
    }
    openGroup = nr;
}

// Follows `targetPosition`, which `GroupRoutine` keeps moving while members appear. `tick` is both
// the time since the last move and the weight of the blend, so the view starts gently and is
// pulled harder towards the end of the second. A new target sets it back to 0.
Routine CustomiserGUI::ScrollHold(Ref<Node> grid) {
    const Ref<ScrollView> scroll = grid ? grid->FindAbove<ScrollView>() : Ref<ScrollView>();
    if (!scroll) co_return;
    float oldPos = targetPosition;
    for (float tick = 0; tick < kScrollHold; tick += kFrameSeconds) {
        co_await NextPhysicsStep();
        if (!scroll) co_return;
        scroll->SetVerticalPosition(Lerp(scroll->Position().y, oldPos, Clamp01(tick)));
        if (targetPosition != oldPos) {
            oldPos = targetPosition;
            tick = 0;
        }
    }
}

void CustomiserGUI::OpenSubgroup(const Ref<Node>& trans) {
    if (!trans || trans->Name().size() < 2) return;
    // Skips the leading letter, so "s12" gives 12. The range is checked in `SubgroupRoutine`.
    const std::optional<int> nr = NumberIn(std::string_view(trans->Name()).substr(1));
    if (!nr) return;
    if (_audioManager) _audioManager->PlaySoundPushed("GroupOpen");
    Start(SubgroupRoutine(*nr, true));
}

void CustomiserGUI::CloseSubgroup() {
    // The number is passed by value, so the routine still knows which subgroup to empty after it
    // resets `openSubgroup`.
    Start(SubgroupRoutine(openSubgroup, false));
}

Routine CustomiserGUI::SubgroupRoutine(int nr, bool open) {
    if (!ValidSubgroup(nr) || !subgroupButtons[nr]) co_return;
    openSubgroup = open ? nr : 0;
    if (subgroupWindow) subgroupWindow->SetBool("OpenWindow", open);
    // On closing, the buttons stay in the window for half a second after the animator is told to
    // close it, and only then are hidden and moved back.
    co_await Seconds(open ? 0 : kSubgroupCloseWait);
    const GroupButton& subgroup = *subgroupButtons[nr];
    const Ref<Node> holder = subgroup.containerButton ? subgroup.containerButton->At("Buttons") : Ref<Node>();
    for (const Ref<Node>& member : subgroup.buttons) {
        if (!member) continue;
        member->SetActive(open);
        if (open && subgroupGrid) member->SetParent(subgroupGrid, Keep::LocalPose);
        if (!open && holder) member->SetParent(holder, Keep::LocalPose);
    }
}

}  // namespace hoplark
