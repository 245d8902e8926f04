#pragma once

#include <filesystem>

#include "platform/ContactBook.h"
#include "social/friends/Contacts.h"

namespace hoplark {

/// The desktop's contacts bridge: the cards of a vCard file, read afresh at each load and announced at once.
class ContactFileBridge : public Contacts::Bridge {
public:
    explicit ContactFileBridge(std::filesystem::path file) : file_(std::move(file)) {}

    void LoadInformation(Node& receiver) override;
    std::vector<uint8_t> GetContact(int index) override;

private:
    std::filesystem::path file_;
    ContactBook book_;
};

}  // namespace hoplark
