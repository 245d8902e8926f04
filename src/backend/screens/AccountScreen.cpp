/*
 * Shows the state of the player's profile and lets the player change the name kept in it. The
 * screen holds no copy of its own: each frame it asks the profile client again and refreshes the
 * labels, and a rename goes straight to the client's variable. Without a client it still works, as
 * a demo with the profile part hidden.
 */
#include "backend/screens/AccountScreen.h"

#include "backend/ProfileClient.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

constexpr const char* kNameVariable = "PlayerName";

// The order of the checks matters: a failed network is reported ahead of waiting transactions,
// which would otherwise read as "Saving...".
std::string_view StatusOf(const Ref<ProfileClient>& client) {
    if (!client) return "This is a demo, so nothing is saved.";
    if (!client->ReadyForAction()) return "Fetching your profile...";
    if (client->NetworkException()) return "Saved here. We'll catch up when you're back online.";
    return client->WaitingTransactions() > 0 ? "Saving..." : "Everything is saved!";
}

}  // namespace

void AccountScreen::Describe(Schema<AccountScreen>& type) {
    type.Field("Status", &AccountScreen::Status)
        .Field("PlayerName", &AccountScreen::PlayerName)
        .Field("WhenReady", &AccountScreen::WhenReady)
        .Field("TransferTemplate", &AccountScreen::TransferTemplate)
        .Action("Rename", &AccountScreen::Rename)
        .Action("OpenTransfer", &AccountScreen::OpenTransfer);
}

void AccountScreen::OnFrame() {
    const auto client = ProfileClient::Instance();
    const bool ready = client && client->ReadyForAction();
    Status->Text = StatusOf(client);
    WhenReady->SetActive(ready);
    // While the player types, the stored name must not overwrite the field.
    if (ready && !PlayerName->IsEditing()) PlayerName->Text = client->AccessVariable(kNameVariable)->value();
}

// Before the profile is ready the new name is dropped, and `OnFrame` later puts the stored one
// back into the field.
void AccountScreen::Rename(std::string name) {
    const auto client = ProfileClient::Instance();
    if (client && client->ReadyForAction())
        client->WriteVariable(*client->AccessVariable(kNameVariable), std::move(name));
}

void AccountScreen::OpenTransfer() {
    TransferTemplate->Copy();
}

}  // namespace hoplark
