#pragma once

#include "core/logging/DebugBehaviour.h"
#include "social/friends/FriendsPlayerEntry.h"

namespace hoplark {

class FriendSystemUI;
class Label;

/// One row of the friends panel's list: a player's name, home region and when they were last on; a tap opens their
/// page.
class FriendEntryUI : public DebugBehaviour {
public:
    Ref<Label> nameText, regionText, onlineText;

    static void Describe(Schema<FriendEntryUI>& type);

    void SetFriendEntry(const FriendsPlayerEntry& entry, FriendSystemUI& panel, int index);
    void ViewProfile();

    const FriendsPlayerEntry& Entry() const { return entry_; }
    int Index() const { return index_; }

private:
    FriendsPlayerEntry entry_;
    Ref<FriendSystemUI> panel_;
    int index_ = -1;
};

}  // namespace hoplark
