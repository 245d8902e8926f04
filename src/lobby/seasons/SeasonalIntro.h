#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace hoplark {

/// The welcome that belongs to a season.
struct SeasonIntro {
    std::string seasonName;
    Ref<Node> intro;

    static void Describe(Schema<SeasonIntro>& type);
};

/// Shows the intro of the season that the lobby is in, or the first one when the season has none of its own.
class SeasonalIntro : public Component {
public:
    Ref<Node> seasonalLobby;  ///< carries the `SeasonalLobby`
    std::vector<SeasonIntro> intros;

    static void Describe(Schema<SeasonalIntro>& type);

    void OnStart() override;
};

}  // namespace hoplark
