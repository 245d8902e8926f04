#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Content.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class Node;
struct Material;
template <class T>
class Schema;

/// A time of year in which the lobby dresses up, or the lobby as it is the rest of the year.
struct SeasonData {
    std::string name;
    int startDay = 1, startMonth = 1;  ///< months 1 to 12, days 1 to 31, in any year
    int endDay = 1, endMonth = 1;
    int64_t startDate = 0, endDate = 0;  ///< Unix milliseconds, as the last season choice worked them out
    std::string staticLobbySceneName;    ///< added to the lobby; empty for none
    Ref<Node> collectibleUI;             ///< a template for the lobby's panel
    Ref<Node> collectibleLitter;         ///< a template for the litter that can be picked up
    Asset<Material> footStepMaterial;    ///< none: no footprints
    std::string footStepAudioName;
    std::string lobbyMusicName;  ///< empty for the usual songs

    static void Describe(Schema<SeasonData>& type);
};

}  // namespace hoplark
