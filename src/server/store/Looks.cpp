/*
 * Translates between the profile's variables and the look object, with kMembers as the one table
 * for both directions. Of collects the variables that exist, and Store writes back the members
 * that are present, so a new part of the look needs only a new row in the table.
 */
#include "server/store/Looks.h"

#include <array>
#include <utility>

#include "server/store/Profiles.h"

namespace hoplark::Looks {
namespace {

constexpr std::string_view kPrefix = "Customization";

/// The member of the look object for each variable after the prefix.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kMembers{{
    {"Bodywear", "bodywear"},
    {"Headwear", "headwear"},
    {"Facewear:0", "facewear:0"},
    {"Facewear:1", "facewear:1"},
    {"Facewear:2", "facewear:2"},
    {"Facewear:3", "facewear:3"},
    {"Eyes", "eyes"},
    {"HeadwearColor", "headwearColor"},
    {"BodyColor", "bodyColor"},
    {"EyesColor", "eyesColor"},
    {"EyeLashes", "eyeLashes"},
}};

}  // namespace

Json Of(Database& database, const std::string& profile) {
    const Json variables = Profiles::ReadVariables(database, profile);
    Json look = Json::Object();
    for (const auto& [suffix, member] : kMembers) {
        const Json& variable = variables[std::string(kPrefix) + std::string(suffix)];
        if (variable.IsObject()) look.Set(member, variable["value"]);
    }
    return look;
}

void Store(Database& database, const std::string& profile, const Json& look, int64_t timestamp) {
    for (const auto& [suffix, member] : kMembers) {
        // A member that is absent leaves its variable as it was, so a partial look changes just
        // its own parts: one with only "eyes" writes CustomizationEyes. WriteVariable still keeps
        // a stored value with a later time stamp.
        if (look.Has(member)) {
            Profiles::WriteVariable(database, profile, std::string(kPrefix) + std::string(suffix),
                                    look[member].AsText(), timestamp);
        }
    }
}

}  // namespace hoplark::Looks
