#pragma once

#include <string>

#include "backend/protocol/VarointData.h"
#include "platform/Json.h"
#include "server/store/Database.h"

/// What the backend knows of each player: the integer block and the variables. A profile is named by its id's text.
namespace hoplark::Profiles {

void CreateTables(Database& database);

/// Returns the new profile's id.
std::string Create(Database& database);

VarointData ReadBlock(Database& database, const std::string& profile);
void WriteBlock(Database& database, const std::string& profile, const VarointData& block);

/// By name, each an object of "value" and "timestamp".
Json ReadVariables(Database& database, const std::string& profile);
/// Does nothing, and returns false, if the stored value has a later time stamp.
bool WriteVariable(Database& database, const std::string& profile, const std::string& name, const std::string& value,
                   int64_t timestamp);

}  // namespace hoplark::Profiles
