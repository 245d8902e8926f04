#pragma once

#include <string>

namespace hoplark {

inline constexpr const char* kFirstScene = "Preloader";
inline constexpr const char* kLoadingScene = "Loading";

/// Where start-up leads in this run. A world's service, filled in from --scene.
struct StartupDestination {
    std::string scene;  ///< empty for the loading scene's own choice
};

}  // namespace hoplark
