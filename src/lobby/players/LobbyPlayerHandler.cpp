#include "lobby/players/LobbyPlayerHandler.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "progression/players/LobbyClient.h"

namespace hoplark {

void LobbyPlayerHandler::Describe(Schema<LobbyPlayerHandler>& type) {
    type.Field("lobbyClient", &LobbyPlayerHandler::lobbyClient)
        .Field("player", &LobbyPlayerHandler::player)
        .Field("bubbleRange", &LobbyPlayerHandler::bubbleRange);
}

Routine LobbyPlayerHandler::Fill() {
    co_await NextFrame();
    if (!lobbyClient) lobbyClient = LobbyClient::Instance();
    if (!lobbyClient) co_return;
    lobbyClient->SynchronizeSoft();
    co_await Until([&] { return !lobbyClient || !lobbyClient->IsSynchronizing(); });
    if (!lobbyClient) co_return;

    const std::vector<LobbyPlayerInfo>& players = lobbyClient->Players();
    slots_ = Scenes::FindAll<LobbyPlayerCustomization>(Include::Inactive);
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i < players.size() && !players[i].profile.IsNull()) slots_[i]->info = players[i];
        slots_[i]->Customize();
    }
    filled_ = true;
}

void LobbyPlayerHandler::OnLateFrame() {
    if (!filled_ || !player) return;
    // Bubbles cost draws and crowd the view: only the nearest player's shows.
    Ref<LobbyPlayerCustomization> nearest;
    float best = bubbleRange;
    const Vec3 from = player->Position();
    for (const Ref<LobbyPlayerCustomization>& slot : slots_) {
        if (!slot || !slot->textBox || !slot->HasPlayer()) continue;
        const float distance = Distance(slot->Owner().Position(), from);
        if (distance <= best) best = distance, nearest = slot;
    }
    for (const Ref<LobbyPlayerCustomization>& slot : slots_) {
        if (slot && slot->textBox && slot->HasPlayer()) slot->textBox->SetActive(slot == nearest);
    }
}

}  // namespace hoplark
