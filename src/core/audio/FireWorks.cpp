/*
 * Turns the ages of a particle effect's particles into sounds. Every late frame OnLateFrame looks
 * for particles that were born in this frame or will expire within another one, and plays a launch
 * or calls Explode. Explode plays the bang and starts one delayed Crackle routine for each
 * crackle. Nothing is remembered per particle: age, lifetime and frame length decide alone.
 */
#include "core/audio/FireWorks.h"

#include "core/audio/SoundPoolManager.h"
#include "core/audio/SoundUtils.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kSecondsBetweenCrackles = 0.1f;

void Play(const std::string& id, Vec3 position, Vec2 volumes, Vec2 pitches) {
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (id.empty() || !pool) return;
    // Drawn in its own statement, because C++ leaves the order open in which two draws among the
    // arguments would run.
    const float volume = SoundUtils::Draw(volumes);
    pool->PlaySoundAtPosition(id, position, volume, SoundUtils::Draw(pitches));
}

}  // namespace

void FireWorks::Describe(Schema<FireWorks>& type) {
    type.Field("ShootSoundID", &FireWorks::ShootSoundID)
        .Field("shootPitch", &FireWorks::shootPitch)
        .Field("shootVolume", &FireWorks::shootVolume)
        .Field("ExplosionSoundID", &FireWorks::ExplosionSoundID)
        .Field("explosionPitch", &FireWorks::explosionPitch)
        .Field("explosionVolume", &FireWorks::explosionVolume)
        .Field("CrackleSoundID", &FireWorks::CrackleSoundID)
        .Field("cracklePitch", &FireWorks::cracklePitch)
        .Field("crackleVolume", &FireWorks::crackleVolume)
        .Field("crackleDelay", &FireWorks::crackleDelay)
        .Field("crackleMuyltiplier", &FireWorks::crackleMuyltiplier);
}

void FireWorks::OnLateFrame() {
    const Ref<ParticleEffect> rockets = Owner().Get<ParticleEffect>();
    const float frame = Time::Delta();
    if (!rockets || frame <= 0) return;
    for (const Particle& rocket : rockets->Particles()) {
        const Vec3 position = rockets->Local ? Owner().PointToWorld(rocket.Position) : rocket.Position;
        // With frames of 0.02 s and a lifetime of 1.5 s, a rocket aged 1.49 explodes now, as 1.51
        // is past its end, while one aged 1.47 waits. It must be caught before it expires, because
        // it is then no longer there to give its position.
        if (rocket.Age + frame >= rocket.Lifetime) Explode(position);
        if (rocket.Age < frame) Play(ShootSoundID, position, shootVolume, shootPitch);
    }
}

void FireWorks::Explode(Vec3 position) {
    if (ExplosionSoundID.empty()) return;
    Play(ExplosionSoundID, position, explosionVolume, explosionPitch);
    // The defaults give crackles after 0.25, 0.35 and 0.45 seconds. The count is a float, so 2.5
    // also gives three. Without a bang sound there are no crackles either.
    for (int i = 0; i < crackleMuyltiplier && !CrackleSoundID.empty(); ++i) {
        Start(Crackle(position, crackleDelay + i * kSecondsBetweenCrackles));
    }
}

// The position is taken by value, as the rocket is gone by the time the wait ends.
Routine FireWorks::Crackle(Vec3 Position, float Delay) {
    co_await Seconds(Delay);
    Play(CrackleSoundID, Position, crackleVolume, cracklePitch);
}

}  // namespace hoplark
