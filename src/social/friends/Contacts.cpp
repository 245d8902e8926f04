#include "social/friends/Contacts.h"

#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "platform/InstallationSettings.h"
#include "platform/Log.h"
#include "social/friends/ContactFileBridge.h"
#include "social/friends/MssageReceiver.h"

namespace hoplark {

Contacts& Contacts::Current() {
    return World::Current().Service<Contacts>();
}

void Contacts::LoadContactList(std::function<void()> onDone, std::function<void(const std::string&)> onFailed) {
    Log::Info("LoadContactList at {:.2f}", Time::RealNow());
    onDone_ = std::move(onDone);
    onFailed_ = std::move(onFailed);
    ContactsList.clear();
    if (!bridgeSet_) {
        const std::string file = InstallationSettings::Current().Text("contactsFile");
        bridge_ = file.empty() ? nullptr : std::make_shared<ContactFileBridge>(file);
    }
    if (!bridge_) return OnInitializeDone();
    try {
        bridge_->LoadInformation(Receiver());
    } catch (const std::exception& error) {
        Log::Warning("The address book could not be reached: {}", error.what());
        OnInitializeDone();
    }
}

Node& Contacts::Receiver() {
    if (!receiver_) {
        receiver_ = Node::Create(kReceiverName);
        receiver_->KeepAcrossScenes();
        receiver_->Attach<MssageReceiver>();
    }
    return *receiver_;
}

void Contacts::GetContact(int index) {
    if (!bridge_) return;
    try {
        ContactsList.push_back(Contact::FromBytes(bridge_->GetContact(index)));
    } catch (const std::exception& error) {
        Log::Error("A contact could not be read, and is left out: {}", error.what());
    }
}

void Contacts::OnInitializeDone() {
    Log::Info("done at {:.2f}", Time::RealNow());
    if (const auto done = std::exchange(onDone_, nullptr)) done();
    onFailed_ = nullptr;
}

void Contacts::OnInitializeFail(const std::string& message) {
    Log::Info("fail at {:.2f}", Time::RealNow());
    onDone_ = nullptr;
    if (const auto failed = std::exchange(onFailed_, nullptr)) failed(message);
}

}  // namespace hoplark
