#pragma once

#include <memory>

namespace hoplark {

class LocalBackend;
class Platform;

/// Sees to it that the game has a backend. Unless the setting `backendUrl` or the file "Host.profile" names one, it
/// starts one inside this process, points the settings at it, and returns it.
std::unique_ptr<LocalBackend> StartBackendIfNeeded(Platform& platform);

}  // namespace hoplark
