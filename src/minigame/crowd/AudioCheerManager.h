#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/animation/Curve.h"
#include "engine/content/Content.h"

namespace hoplark {

class MiniGame;
class SoundClip;
class SoundPoolManager;
class SoundSource;

/// The sound of the crowd round the court: a murmur and layers of cheering, quietest first, that fade in one after
/// another as the cheer meter fills, scaled by the score multiplier; after the game the stars decide how loud.
class AudioCheerManager : public DebugBehaviour {
public:
    bool is2D = true;      ///< the crowd is heard from the main camera, not from where it stands
    bool autoPlay = true;  ///< every layer plays throughout, the silent ones at volume 0
    bool NoDrop = false;   ///< during play the crowd never grows quieter
    float volumeMultiply = 1;
    Curve volumeCurve;      ///< how a layer fades in across its band, from 0 to 1
    float volumeSpeed = 1;  ///< volume a second
    bool UseCurrentMultiplier = true;
    float MinMultiplier = 0.25f;
    float MaxMultiplier = 4;  ///< the score multiplier that lets the crowd go all out
    std::vector<Asset<SoundClip>> cheers;
    bool itemZeroIsIdle = true;  ///< the first layer is the murmur, always at full volume
    float CheerProcentage = 0;   ///< the crowd's level: 0 to 1 in play, up to 1.5 after a three-star game
    float CalculatedMultiplier = 1;

    static void Describe(Schema<AudioCheerManager>& type);

    /// A layer's full volume.
    float GetFXVolume();
    /// Each layer's target for a crowd level.
    void CheckVolumes(float Procentage);
    void SetVolumes();

    const std::vector<Ref<SoundSource>>& Sources() const { return sources_; }

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<MiniGame> Game();
    /// The crowd's level for this frame, by the game's state.
    void FollowGame();

    Ref<MiniGame> game_;
    Ref<SoundPoolManager> manager_;
    std::vector<float> targetVolumes_;
    std::vector<Ref<SoundSource>> sources_;
    float steps = 1;
};

}  // namespace hoplark
