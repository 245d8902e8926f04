#include "social/friends/MssageReceiver.h"

#include "engine/scene/types/Schema.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "social/friends/Contacts.h"

namespace hoplark {

void MssageReceiver::Describe(Schema<MssageReceiver>& type) {
    type.Action("OnContactReady", &MssageReceiver::OnContactReady)
        .Action("OnInitializeDone", &MssageReceiver::OnInitializeDone)
        .Action("OnInitializeFail", &MssageReceiver::OnInitializeFail)
        .Action("Log", &MssageReceiver::Log)
        .Action("Error", &MssageReceiver::Error);
}

void MssageReceiver::OnContactReady(const std::string& index) {
    if (index.empty()) return;
    if (const auto number = Strings::Parse<int>(Strings::Trim(index))) {
        Contacts::Current().GetContact(*number);
    } else {
        hoplark::Log::Error("The address book announced a contact that is no number");
    }
}

void MssageReceiver::OnInitializeDone(const std::string&) {
    Contacts::Current().OnInitializeDone();
}

void MssageReceiver::OnInitializeFail(const std::string& message) {
    hoplark::Log::Error("OnInitializeFail : {}", message);
    Contacts::Current().OnInitializeFail(message);
}

void MssageReceiver::Log(const std::string& text) {
    hoplark::Log::Info("internal log : {}", text);
}

void MssageReceiver::Error(const std::string& text) {
    hoplark::Log::Error("internal error : {}", text);
}

}  // namespace hoplark
