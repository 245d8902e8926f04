#pragma once

namespace hoplark {

class TypeRegistry;
class World;

/// Lets content name the lobby's components.
void RegisterLobbyTypes(TypeRegistry& types);
/// Lets the folders below reach the lobby's dialogue system: core starts it, and a restart of the profile client binds
/// its globals again.
void InstallLobby(World& world);

}  // namespace hoplark
