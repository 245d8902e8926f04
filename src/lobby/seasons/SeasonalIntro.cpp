/*
 * Once, on start, works out the season through the lobby component and activates the node listed
 * under that season's name.
 */
#include "lobby/seasons/SeasonalIntro.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/seasons/SeasonalLobby.h"

namespace hoplark {

void SeasonIntro::Describe(Schema<SeasonIntro>& type) {
    type.Field("seasonName", &SeasonIntro::seasonName).Field("intro", &SeasonIntro::intro);
}

void SeasonalIntro::Describe(Schema<SeasonalIntro>& type) {
    type.Field("seasonalLobby", &SeasonalIntro::seasonalLobby).Field("intros", &SeasonalIntro::intros);
}

void SeasonalIntro::OnStart() {
    const Ref<SeasonalLobby> lobby = seasonalLobby ? seasonalLobby->Get<SeasonalLobby>() : Ref<SeasonalLobby>();
    if (!lobby || intros.empty()) return;
    // The season is calculated afresh, so the choice does not depend on the lobby's OnCreate
    // having run.
    const std::string season = lobby->CalculateSeason().name;
    const auto found = std::ranges::find(intros, season, &SeasonIntro::seasonName);
    // front() has an element here, since an empty list returned above.
    const Ref<Node> intro = (found == intros.end() ? intros.front() : *found).intro;
    if (intro) intro->SetActive(true);
}

}  // namespace hoplark
