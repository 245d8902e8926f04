#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "social/friends/Contact.h"

namespace hoplark {

/// The player's address book, for the friends client's suggestions. A bridge reads it and announces each contact by
/// its index to the receiver node "ContactsListMessageReceiver", which fetches it as a record, and then reports done or
/// failed. A world's service, so each test begins with an empty book.
class Contacts {
public:
    static constexpr const char* kReceiverName = "ContactsListMessageReceiver";

    /// Where the contacts come from.
    class Bridge {
    public:
        virtual ~Bridge() = default;
        /// Starts a load; the answers go to `receiver` as messages, now or later.
        virtual void LoadInformation(Node& receiver) = 0;
        /// The record of the contact announced with this index. Throws for an index that it never announced.
        virtual std::vector<uint8_t> GetContact(int index) = 0;
    };

    static Contacts& Current();

    /// Replaces the bridge; by default it is the vCard file of the setting "contactsFile", and none without one.
    void SetBridge(std::shared_ptr<Bridge> bridge) { bridge_ = std::move(bridge), bridgeSet_ = true; }

    /// Empties the list and asks the bridge again. The callbacks of the latest load replace those of an earlier one.
    /// Without a bridge, or with one that cannot be reached, it is done at once with no contacts.
    void LoadContactList(std::function<void()> onDone = {}, std::function<void(const std::string&)> onFailed = {});
    /// Fetches the contact of this index and appends it; a record that does not read is logged and left out.
    void GetContact(int index);
    void OnInitializeDone();
    void OnInitializeFail(const std::string& message);

    /// In the order fetched.
    std::vector<Contact> ContactsList;

private:
    Node& Receiver();

    std::shared_ptr<Bridge> bridge_;
    bool bridgeSet_ = false;
    Ref<Node> receiver_;
    std::function<void()> onDone_;
    std::function<void(const std::string&)> onFailed_;
};

}  // namespace hoplark
