/*
 * Turns a vault document into a list of codes and gifts, and a single gift back into an entry of
 * such a document.
 */
#include "economy/rules/VaultDocument.h"

#include "platform/Strings.h"

namespace hoplark::VaultDocument {
namespace {

// Text that is no unsigned whole number becomes 0, which for an expiration means never.
uint64_t ReadTime(const Json& value) {
    return Strings::Parse<uint64_t>(value.AsText()).value_or(0);
}

}  // namespace

std::vector<Entry> Read(const Json& document) {
    const Json& vault = document["vault"];
    if (!vault.IsArray()) throw JsonError("A vault document has no \"vault\" array");
    std::vector<Entry> entries;
    for (const Json& item : vault.Items()) {
        VaultGift gift;
        gift.created = ReadTime(item["created"]);
        // The contents' members lie directly in the entry, so the bundle reads the whole item,
        // whereas "sellback" is an object of its own.
        gift.contents.fromJSON(item);
        gift.sellback.fromJSON(item["sellback"]);
        gift.expiration = ReadTime(item["expiration"]);
        gift.message = item["message"].AsText();
        gift.notify = item["notify"].AsInt() != 0;
        entries.emplace_back(item["code"].AsText(), std::move(gift));
    }
    return entries;
}

Json WriteEntry(const std::string& code, const VaultGift& gift, bool withServerMembers) {
    // The contents' JSON becomes the entry itself, and the other members are added to it.
    Json entry = gift.contents.toJSON();
    entry.Set("created", gift.created).Set("code", code).Set("sellback", gift.sellback.toJSON());
    if (withServerMembers) {
        entry.Set("expiration", gift.expiration).Set("message", gift.message).Set("notify", gift.notify ? 1 : 0);
    }
    return entry;
}

}  // namespace hoplark::VaultDocument
