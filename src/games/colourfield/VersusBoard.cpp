/*
 * Shows frame by frame how the game's two cell counts stand, as figures, a bar and a line naming
 * the leader, once a game is found and its field is ready.
 */
#include "games/colourfield/VersusBoard.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/colourfield/BertGame.h"

namespace hoplark {

void VersusBoard::Describe(Schema<VersusBoard>& type) {
    type.Field("game", &VersusBoard::game)
        .Field("playerCount", &VersusBoard::playerCount)
        .Field("rivalCount", &VersusBoard::rivalCount)
        .Field("leadText", &VersusBoard::leadText)
        .Field("playerShare", &VersusBoard::playerShare)
        .Field("leadAnimation", &VersusBoard::leadAnimation)
        .Field("playerLeads", &VersusBoard::playerLeads)
        .Field("rivalsLead", &VersusBoard::rivalsLead)
        .Field("level", &VersusBoard::level);
}

void VersusBoard::OnFrame() {
    if (!game) game = MiniGame::GetInstance().As<BertGame>();
    if (!game || !game->FieldReady()) return;
    const auto counts = game->GetScore();
    const int player = counts[BertGame::kPlayerColour], rivals = counts[BertGame::kOpponentColour];
    if (playerCount) playerCount->Text = fmt::format("{}", player);
    if (rivalCount) rivalCount->Text = fmt::format("{}", rivals);
    const int total = player + rivals;
    // With nothing painted the bar stands at half, which also avoids a division by zero; 6 cells
    // against 2 give 0.75.
    if (playerShare) playerShare->FillAmount = total == 0 ? 0.5f : static_cast<float>(player) / total;
    // 6 against 2 gives 1 - 0 = 1, 2 against 6 gives 0 - 1 = -1, and a tie gives 0.
    const int leader = (player > rivals) - (player < rivals);
    if (leadText) leadText->Text = leader > 0 ? playerLeads : leader < 0 ? rivalsLead : level;
    // Reaching or leaving a tie bumps too, the first lead included; leader_ must still hold the
    // last frame's value here.
    if (leader != leader_ && leadAnimation) leadAnimation->SetTrigger("Bump");
    leader_ = leader;
}

}  // namespace hoplark
