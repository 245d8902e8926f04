#include "lobby/players/LobbyPlayerHandler.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "progression/players/LobbyClient.h"

namespace hoplark {
namespace {

/// Below this a fading bubble's button no longer answers.
constexpr float kTouchableOpacity = 0.5f;
/// Metres that a player may stand nearer the camera than the avatar and still show a bubble.
constexpr float kBubbleInFront = 1;

}  // namespace

void LobbyPlayerHandler::Describe(Schema<LobbyPlayerHandler>& type) {
    type.Field("lobbyClient", &LobbyPlayerHandler::lobbyClient)
        .Field("player", &LobbyPlayerHandler::player)
        .Field("worldLayer", &LobbyPlayerHandler::worldLayer)
        .Field("banner", &LobbyPlayerHandler::banner)
        .Field("bubbleRange", &LobbyPlayerHandler::bubbleRange)
        .Field("drawRange", &LobbyPlayerHandler::drawRange);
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
    if (!filled_) return;
    ShowNearestBubble();
    HideFarFigures();
    FadeWithTheWorldLayer();
}

void LobbyPlayerHandler::FadeWithTheWorldLayer() {
    const Ref<UiGroup> world = worldLayer ? worldLayer->Get<UiGroup>() : Ref<UiGroup>();
    if (!world) return;
    const bool bannerShown = banner && banner->IsActive();
    const float opacity = bannerShown ? 0.0f : world->ShownOpacity();
    for (const Ref<LobbyPlayerCustomization>& slot : slots_) {
        if (!slot || !slot->textBox || !slot->textBox->IsActiveSelf()) continue;
        if (const Ref<UiGroup> bubble = slot->textBox->Find<UiGroup>()) {
            bubble->Opacity = opacity;
            bubble->Interactable = opacity > kTouchableOpacity;
        }
    }
}

void LobbyPlayerHandler::HideFarFigures() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Vec3 eye = camera->Owner().Position();
    for (const Ref<LobbyPlayerCustomization>& slot : slots_) {
        if (!slot || !slot->characterRoot) continue;
        const bool near = Distance(slot->Owner().Position(), eye) <= drawRange;
        if (slot->characterRoot->IsActiveSelf() != near) slot->characterRoot->SetActive(near);
    }
}

void LobbyPlayerHandler::ShowNearestBubble() {
    if (!player) return;
    // Bubbles cost draws and crowd the view: only the nearest player's shows.
    Ref<LobbyPlayerCustomization> nearest;
    float best = bubbleRange;
    const Vec3 from = player->Position();
    // A player between the camera and the avatar would hold a bubble up over the avatar, and a large one.
    const Ref<Camera> camera = Camera::Main();
    Vec3 ahead = camera ? camera->Owner().Forward() : Vec3(0);
    ahead.y = 0;
    for (const Ref<LobbyPlayerCustomization>& slot : slots_) {
        if (!slot || !slot->textBox || !slot->HasPlayer()) continue;
        if (Dot(slot->Owner().Position() - from, ahead) < -kBubbleInFront * Length(ahead)) continue;
        const float distance = Distance(slot->Owner().Position(), from);
        if (distance <= best) best = distance, nearest = slot;
    }
    for (const Ref<LobbyPlayerCustomization>& slot : slots_) {
        if (!slot || !slot->textBox || !slot->HasPlayer()) continue;
        // Only a change, so that the friend button's own hooks run when its bubble comes or goes.
        if (slot->textBox->IsActiveSelf() != (slot == nearest)) slot->textBox->SetActive(slot == nearest);
    }
}

}  // namespace hoplark
