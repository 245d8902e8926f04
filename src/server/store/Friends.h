#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "server/store/Database.h"

/// The high fives between players, the hashed contacts that they upload, and when each was last seen. A high five is a
/// friend request; one each way makes friends. Profiles are named by their id's text.
namespace hoplark::Friends {

/// How another player stands with a viewer, numbered as the game reads it.
enum class State { None = 0, Sent = 1, Received = 2, Complete = 3 };

void CreateTables(Database& database);

/// From `sender` to `receiver`. One that answers the other's makes both friends; a repeat does nothing.
void Request(Database& database, const std::string& sender, const std::string& receiver, int64_t nowMs);
/// Takes back or declines the high fives both ways, which also ends a friendship.
void Reject(Database& database, const std::string& viewer, const std::string& other);
State StateFor(Database& database, const std::string& viewer, const std::string& other);
/// How many high fives the player has been given.
int Received(Database& database, const std::string& profile);

/// Everyone with a high five either way, friends first, then those waiting for the viewer's answer, then those the
/// viewer waits for; by name within each.
std::vector<std::string> Related(Database& database, const std::string& viewer);
/// Players whose contact hashes are among the viewer's, then players of the viewer's home park, then those seen
/// lately: never the viewer, nor a friend.
std::vector<std::string> Suggested(Database& database, const std::string& viewer, size_t limit);
/// Players whose name holds `name`, in any case: never the viewer.
std::vector<std::string> Search(Database& database, const std::string& viewer, const std::string& name, size_t limit);

/// The viewer's address book, as hashes, replacing the last upload.
void SetContacts(Database& database, const std::string& profile, const std::vector<std::string>& hashes);
/// The hashes of a player's own addresses, by which others' address books find the player.
void SetOwnHashes(Database& database, const std::string& profile, const std::vector<std::string>& hashes);

/// When the player last asked the backend for other people, in Unix milliseconds; 0 for never.
void Touch(Database& database, const std::string& profile, int64_t nowMs);
int64_t LastSeen(Database& database, const std::string& profile);

/// Makes the greeters' high fives to a newcomer, the first time the newcomer asks about other people.
void Greet(Database& database, const std::string& viewer, int64_t nowMs);
/// Marks the sample players whom world.yaml calls greeters, and stores the hashes of their addresses. Fills only empty
/// tables. Throws std::runtime_error for a greeter who is not a sample player.
void SeedSamplePlayers(Database& database, const Json& world);

/// One row of a friends list as the game reads it.
Json Entry(Database& database, const std::string& viewer, const std::string& other);

}  // namespace hoplark::Friends
