#pragma once

#include <optional>
#include <string>

#include "engine/content/Content.h"

namespace hoplark {

struct Material;

/// What a season changes about the lobby's music and the avatar's steps.
struct SeasonSounds {
    std::string lobbyMusicName;        ///< empty for the ordinary playlist
    Asset<Material> footStepMaterial;  ///< null for no footprints
    std::string footStepAudioName;
};

/// Implemented by the component that chooses the lobby's season.
class SeasonSource {
public:
    virtual ~SeasonSource() = default;
    /// Nothing until a season has been chosen.
    virtual std::optional<SeasonSounds> CurrentSeasonSounds() const = 0;
    /// The chosen season's name, by which game scenes pick their seasonal sets; empty for none.
    virtual std::string CurrentSeasonName() const { return {}; }

    /// Asks the first live source, if there is one.
    static std::optional<SeasonSounds> Ask();
};

}  // namespace hoplark
