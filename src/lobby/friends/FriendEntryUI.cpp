/*
 * Fills a list row from a player's entry and keeps a copy of it, with the panel and the row's
 * index, so that a later tap can hand them back to the panel.
 */
#include "lobby/friends/FriendEntryUI.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/friends/FriendSystemUI.h"
#include "lobby/parks/HoplarkLocalizer.h"

namespace hoplark {

void FriendEntryUI::Describe(Schema<FriendEntryUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("nameText", &FriendEntryUI::nameText)
        .Field("regionText", &FriendEntryUI::regionText)
        .Field("onlineText", &FriendEntryUI::onlineText)
        .Action("ViewProfile", &FriendEntryUI::ViewProfile);
}

void FriendEntryUI::SetFriendEntry(const FriendsPlayerEntry& entry, FriendSystemUI& panel, int index) {
    entry_ = entry;
    panel_ = panel;
    index_ = index;
    if (nameText) nameText->Text = entry.playerName;
    if (regionText) {
        // The dash stays when there is no localizer or no park for the home base; a park found
        // with an empty state is turned back into a dash below.
        std::string region = "-";
        if (const Ref<HoplarkLocalizer> parks = HoplarkLocalizer::Instance()) {
            if (const auto park = parks->GetLocationViaHomeBase(entry.homeBase)) region = park->state;
        }
        regionText->Text = region.empty() ? "-" : region;
    }
    if (onlineText) onlineText->Text = FriendSystemUI::GetDTCTime(entry.loginTimestamp, true);
}

void FriendEntryUI::ViewProfile() {
    // The profile's state is looked up at the tap, not kept from when the row was filled. A row
    // not yet filled has no panel, so its tap does nothing.
    if (panel_) panel_->OpenProfile(entry_, panel_->GetProfileState(entry_.profile), index_);
}

}  // namespace hoplark
