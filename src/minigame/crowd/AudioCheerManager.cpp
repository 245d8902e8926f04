/*
 * Builds one looping sound source per clip at the start and then mixes them every frame. The frame
 * takes a crowd level from the game, turns it into a target volume for each layer, and moves the
 * actual volumes towards those targets. Targets and sources share one index with the clips, so the
 * two lists must stay the same length and in the same order.
 */
#include "minigame/crowd/AudioCheerManager.h"

#include <algorithm>

#include "core/audio/CameraMount.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

/// After the game each star is worth this much crowd.
constexpr float kLevelPerStar = 0.5f;

}  // namespace

void AudioCheerManager::Describe(Schema<AudioCheerManager>& type) {
    type.Base<DebugBehaviour>()
        .Field("is2D", &AudioCheerManager::is2D)
        .Field("autoPlay", &AudioCheerManager::autoPlay)
        .Field("NoDrop", &AudioCheerManager::NoDrop)
        .Field("volumeMultiply", &AudioCheerManager::volumeMultiply)
        .Field("volumeCurve", &AudioCheerManager::volumeCurve)
        .Field("volumeSpeed", &AudioCheerManager::volumeSpeed)
        .Field("UseCurrentMultiplier", &AudioCheerManager::UseCurrentMultiplier)
        .Field("MinMultiplier", &AudioCheerManager::MinMultiplier)
        .Field("MaxMultiplier", &AudioCheerManager::MaxMultiplier)
        .Field("cheers", &AudioCheerManager::cheers)
        .Field("itemZeroIsIdle", &AudioCheerManager::itemZeroIsIdle)
        .Field("CheerProcentage", &AudioCheerManager::CheerProcentage)
        .Field("CalculatedMultiplier", &AudioCheerManager::CalculatedMultiplier);
}

Ref<MiniGame> AudioCheerManager::Game() {
    // Looked up on demand and kept, so a game that appears after this component is still found.
    if (!game_) game_ = MiniGame::GetInstance();
    return game_;
}

float AudioCheerManager::GetFXVolume() {
    if (!manager_) manager_ = SoundPoolManager::GetInstance();
    // Without a sound manager the category's volume counts as 1.
    return (manager_ ? manager_->GetVolume(VolumeCategory::SOUND_FX) : 1.f) * volumeMultiply;
}

void AudioCheerManager::OnStart() {
    const Ref<Node> holder = Owner().At("AudioHolder");
    const Ref<SoundSource> pattern = holder ? holder->Get<SoundSource>() : nullptr;
    if (is2D) MountOn(Owner(), MainCameraNode());
    const float full = GetFXVolume();
    for (size_t i = 0; i < cheers.size(); ++i) {
        const bool idle = i == 0 && itemZeroIsIdle;
        // A copy of the holder brings its source's settings along; clip, loop and volume are then
        // set per layer. Without a pattern the layer starts as a bare node.
        Ref<Node> layer = pattern ? holder->Copy(Ref<Node>(&Owner())) : Node::Create("Layer", Ref<Node>(&Owner()));
        layer->SetName("Layer" + std::to_string(i));
        Ref<SoundSource> source = layer->Get<SoundSource>();
        if (!source) source = layer->Attach<SoundSource>();
        source->Clip = cheers[i];
        source->Loop = true;
        source->Volume = idle ? full : 0;
        targetVolumes_.push_back(source->Volume);
        if (idle || autoPlay) source->Play();
        sources_.push_back(source);
    }
    // Only after the last copy has been made, since the holder is the pattern for them.
    if (holder) holder->Destroy();
    // The murmur takes no band: five clips with a murmur leave four bands of 0.25 each.
    const size_t bands = cheers.size() - (itemZeroIsIdle ? 1 : 0);
    steps = bands > 0 ? 1.f / static_cast<float>(bands) : 1;
}

// States other than Play and None leave the level where it was.
void AudioCheerManager::FollowGame() {
    const Ref<MiniGame> game = Game();
    if (!game) return;
    using State = MiniGame::eGameStates;
    if (game->GameState == State::Play) {
        if (UseCurrentMultiplier)
            CalculatedMultiplier = std::max(std::min(game->CurrentMultiplier() / MaxMultiplier, 1.f), MinMultiplier);
        const float level = game->CheerMeter.SuccessProcentage / 100 * CalculatedMultiplier;
        if (!NoDrop || level >= CheerProcentage) CheerProcentage = level;
    } else if (game->GameState == State::None) {
        const Ref<PlayerStats> stats = game->Stats();
        // Missing stats or a negative ranking count as no stars.
        const int stars = stats ? std::max(static_cast<int>(stats->ranking), 0) : 0;
        CheerProcentage = static_cast<float>(stars) * kLevelPerStar;
    }
}

void AudioCheerManager::OnFrame() {
    if (sources_.empty()) return;
    FollowGame();
    CheckVolumes(CheerProcentage);
    SetVolumes();
}

void AudioCheerManager::CheckVolumes(float Procentage) {
    const float full = GetFXVolume();
    const size_t first = itemZeroIsIdle ? 1 : 0;
    // Starts after the murmur, which keeps the target it got in OnStart. With four bands and a
    // level of 0.6, the first two layers are full, the third follows the curve at (0.6 - 0.5) /
    // 0.25 = 0.4, and the fourth is silent.
    for (size_t i = first; i < targetVolumes_.size(); ++i) {
        const float start = static_cast<float>(i - first) * steps;
        const float end = start + steps;
        float& target = targetVolumes_[i];
        if (Procentage < start)
            target = 0;
        else if (Procentage < end)
            target = volumeCurve.Evaluate((Procentage - start) / steps) * full;
        else
            target = full;
    }
}

void AudioCheerManager::SetVolumes() {
    // Scaled by the frame's time, so a fade takes equally long at any frame rate.
    const float step = volumeSpeed * Time::Delta();
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Ref<SoundSource>& source = sources_[i];
        // A lost source is skipped, not removed, so that the indices still match the targets.
        if (!source) continue;
        source->Volume = MoveTowards(source->Volume, targetVolumes_[i], step);
        if (autoPlay) continue;
        // Tested after the volume has moved, so a layer starts in the very frame in which it
        // becomes audible and stops once it has faded out.
        if (source->Volume <= 0 && source->IsPlaying())
            source->Stop();
        else if (source->Volume > 0 && !source->IsPlaying())
            source->Play();
    }
}

}  // namespace hoplark
