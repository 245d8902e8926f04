#include "social/friends/ContactFileBridge.h"

#include <stdexcept>

namespace hoplark {

void ContactFileBridge::LoadInformation(Node& receiver) {
    book_ = ContactBook::Load(file_);
    for (size_t i = 0; i < book_.Cards().size(); ++i) receiver.Send("OnContactReady", std::to_string(i));
    receiver.Send("OnInitializeDone", std::string());
}

std::vector<uint8_t> ContactFileBridge::GetContact(int index) {
    if (index < 0 || static_cast<size_t>(index) >= book_.Cards().size()) {
        throw std::out_of_range("no contact was announced with that index");
    }
    return ContactBook::Record(book_.Cards()[static_cast<size_t>(index)]);
}

}  // namespace hoplark
