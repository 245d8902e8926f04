#include "backend/stores/RenumberJournal.h"

#include "backend/stores/ProfileFiles.h"
#include "backend/stores/Transaction.h"
#include "platform/Json.h"

namespace hoplark {

std::optional<RenumberJournal> RenumberJournal::FromText(std::string_view text) {
    const auto json = Json::TryParse(text);
    if (!json || !json->IsObject() || !(*json)["transactions"].IsArray()) return std::nullopt;
    const auto from = ParseTransactionCounter((*json)["from"].AsText());
    const auto end = ParseTransactionCounter((*json)["end"].AsText());
    const auto to = ParseTransactionCounter((*json)["to"].AsText());
    if (!from || !end || !to || *end < *from) return std::nullopt;
    RenumberJournal journal{*from, *end, *to, {}};
    for (const Json& item : (*json)["transactions"].Items()) {
        const auto transaction = item.IsScalar() ? NumberedTransaction::FromFileText(item.AsText()) : std::nullopt;
        if (!transaction || transaction->number != journal.NewEnd()) return std::nullopt;
        journal.texts.push_back(item.AsText());
    }
    return journal;
}

std::string RenumberJournal::Text() const {
    Json transactions = Json::Array();
    for (const std::string& text : texts) transactions.Add(text);
    return Json::Object({{"from", from}, {"end", end}, {"to", to}, {"transactions", std::move(transactions)}}).Write();
}

}  // namespace hoplark
