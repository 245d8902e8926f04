/*
 * Converts between a list of variables and a JSON object that has one member per variable. The
 * time stamp travels as a string and is parsed back into 64 bits.
 */
#include "backend/protocol/VariablesDocument.h"

#include <fmt/format.h>

#include "platform/Strings.h"

namespace hoplark::VariablesDocument {
namespace {

/// Always a JSON string, also where the text looks like a number.
std::string Quoted(const std::string& text) {
    const std::string json = Json(text).Write();
    // The writer may leave number-like text bare: 42 comes back without quotes and gets them here,
    // while text already written as a string passes unchanged.
    return json.starts_with('"') ? json : '"' + json + '"';
}

}  // namespace

std::vector<StoredVariable> Read(const Json& document) {
    if (!document.IsObject()) throw JsonError("The variables are no object");
    std::vector<StoredVariable> variables;
    for (const auto& [name, entry] : document.Members()) {
        const auto timestamp = Strings::Parse<uint64_t>(entry["timestamp"].AsText());
        // One bad time stamp refuses the whole document; no partial list is returned.
        if (!timestamp) throw JsonError("A variable has no time stamp");
        variables.push_back({name, entry["value"].AsText(), *timestamp});
    }
    return variables;
}

std::string Write(const std::vector<StoredVariable>& variables) {
    std::vector<std::string> members;
    for (const auto& [name, value, timestamp] : variables) {
        members.push_back(fmt::format(R"({}:{{"value":{},"timestamp":"{}"}})", Quoted(name), Quoted(value), timestamp));
    }
    return fmt::format("{{{}}}", fmt::join(members, ","));
}

}  // namespace hoplark::VariablesDocument
