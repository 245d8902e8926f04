/*
 * Simulates particles on the CPU and draws each effect as one batch of quads. `Begin` starts a
 * round; `Advance` then moves and ages the living particles and lets `EmitDue` bear new ones
 * through `Emit`. With `Local`, particles are stored in the node's space and transformed whenever
 * they are drawn; otherwise they are put into the world once, at birth. Random choices come from a
 * stream that the world holds as a service.
 */
#include "engine/render/effects/ParticleEffect.h"

#include "engine/render/Camera.h"
#include "engine/render/effects/SoftDot.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kWorldGravity = 9.81f;
constexpr Vec3 kTumbleAxes{1.3f, 0.7f, 1};

/// Apart from the game's dice, so that an effect does not change a seeded game.
struct ParticleDice {
    RandomStream stream{1};
};

template <class T>
T Sample(const std::vector<T>& keys, float part, T fallback) {
    if (keys.empty()) return fallback;
    // With three keys and a part of 0.75, place is 1.5, half way between the second key and the
    // third. At a part of 1 the index is already the last, and the `min` below keeps its neighbour
    // in range.
    const float place = Clamp01(part) * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<size_t>(place);
    return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], place - static_cast<float>(index));
}

float MeanScale(const Node& node) {
    // A particle has a single size, so an uneven scale is averaged: (1, 2, 3) counts as 2.
    return Dot(glm::abs(node.WorldScale()), Vec3(1.f / 3));
}

}  // namespace

void ParticleEffect::Describe(Schema<ParticleEffect>& type) {
    using Self = ParticleEffect;
    type.Field("PlayOnEnable", &Self::PlayOnEnable)
        .Field("Loop", &Self::Loop)
        .Field("Delay", &Self::Delay)
        .Field("Duration", &Self::Duration)
        .Field("Burst", &Self::Burst)
        .Field("Rate", &Self::Rate)
        .Field("MaxParticles", &Self::MaxParticles)
        .Field("Local", &Self::Local)
        .Field("Shape", &Self::Shape)
        .Field("Radius", &Self::Radius)
        .Field("Spread", &Self::Spread)
        .Field("BoxSize", &Self::BoxSize)
        .Field("Lifetime", &Self::Lifetime)
        .Field("Speed", &Self::Speed)
        .Field("Size", &Self::Size)
        .Field("SizeScale", &Self::SizeScale)
        .Field("Angle", &Self::Angle)
        .Field("Spin", &Self::Spin)
        .Field("Gravity", &Self::Gravity)
        .Field("Drag", &Self::Drag)
        .Field("Tint", &Self::Tint)
        .Field("Colors", &Self::Colors)
        .Field("SizeOverLife", &Self::SizeOverLife)
        .Field("ColorOverLife", &Self::ColorOverLife)
        .Field("Picture", &Self::Picture)
        .Field("Facing", &Self::Facing)
        .Field("Additive", &Self::Additive)
        .Field("Order", &Self::Order)
        .Action("Play", &Self::Play)
        .Action("Stop", &Self::Stop)
        .Action("Clear", &Self::Clear)
        .Action("Emit", &Self::Emit);
}

std::vector<Ref<ParticleEffect>> ParticleEffect::Family() const {
    return Owner().FindAll<ParticleEffect>();
}

RandomStream& ParticleEffect::Stream() {
    return World::Current().Service<ParticleDice>().stream;
}

void ParticleEffect::Begin() {
    // Effects of a family start one by one: one that still plays keeps its round, while one that
    // has finished starts afresh.
    if (playing_ || !IsEnabled()) return;
    playing_ = burstDue_ = true;
    // Time starts below zero and climbs through the delay; the burst stays due until it reaches 0.
    time_ = -Delay;
    owed_ = 0;
}

void ParticleEffect::Play() {
    for (const auto& effect : Family()) effect->Begin();
}

void ParticleEffect::Stop() {
    for (const auto& effect : Family()) effect->playing_ = false;
}

void ParticleEffect::Clear() {
    for (const auto& effect : Family()) effect->particles_.clear();
}

void ParticleEffect::TintAll(Color tint) {
    // Inactive effects are asked for too, so one that is switched on later already has the tint.
    for (const auto& effect : Owner().FindAll<ParticleEffect>(Include::Inactive)) effect->Tint = tint;
}

bool ParticleEffect::IsUnderWay() const {
    return std::ranges::any_of(Family(),
                               [](const auto& effect) { return effect->playing_ || !effect->particles_.empty(); });
}

void ParticleEffect::OnEnable() {
    if (PlayOnEnable) Begin();
}

void ParticleEffect::OnDisable() {
    playing_ = false;
    // Otherwise old particles would hang where they were and go on when the effect is enabled
    // again.
    particles_.clear();
}

Ray ParticleEffect::PickStart() {
    RandomStream& random = Stream();
    const float yaw = random.Range(0.f, 360.f);
    // The square root spreads directions evenly over the cone's cross-section instead of crowding
    // them in the middle. With a spread of 25, a fraction of 0.25 tilts by 12.5 degrees.
    const float tilt = Spread * std::sqrt(random.Fraction());
    const Vec3 outwards = FromEuler({0, yaw, 0}) * kForward;
    // Shares its yaw with `outwards`, so a particle of a cone leans away from the centre on the
    // side where it starts.
    const Vec3 upwards = FromEuler({tilt, yaw, 0}) * kUp;
    switch (Shape) {
        case ParticleShape::Cone: return {outwards * Radius * std::sqrt(random.Fraction()), upwards};
        case ParticleShape::Ring: return {outwards * Radius, FromEuler({-tilt, yaw, 0}) * kForward};
        case ParticleShape::Box:
            return {(Vec3{random.Fraction(), random.Fraction(), random.Fraction()} - 0.5f) * BoxSize, upwards};
        case ParticleShape::Sphere: break;
    }
    const Vec3 direction = random.OnUnitSphere();
    // The cube root fills the ball evenly: half the radius holds an eighth of the volume, and a
    // fraction of 0.125 gives just that half.
    return {direction * Radius * std::cbrt(random.Fraction()), direction};
}

void ParticleEffect::Emit(int count) {
    // At `MaxParticles` the rest of the count is dropped, not saved for later.
    for (; count > 0 && std::ssize(particles_) < MaxParticles; --count) {
        const Ray start = PickStart();
        Particle particle{start.Origin,
                          start.Direction * Pick(Speed),
                          0,
                          Pick(Lifetime),
                          Pick(Size) * SizeScale,
                          Pick(Angle),
                          Pick(Spin),
                          Tint};
        if (!Colors.empty()) particle.Tint = Tint * Colors[Stream().Range(0, static_cast<int>(Colors.size()))];
        if (!Local) {
            particle.Position = Owner().PointToWorld(particle.Position);
            // The 3x3 part leaves out the node's position but keeps its scale, so a larger node
            // also throws its particles faster.
            particle.Velocity = glm::mat3(Owner().WorldMatrix()) * particle.Velocity;
            particle.Size *= MeanScale(Owner());
        }
        particles_.push_back(particle);
    }
}

void ParticleEffect::EmitDue(float seconds) {
    time_ += seconds;
    if (time_ < 0) return;
    if (std::exchange(burstDue_, false)) Emit(Burst);
    owed_ += Rate * seconds;
    Emit(static_cast<int>(owed_));
    // Carries the fraction over, so that a low rate is not lost to rounding. At 20 a second and
    // steps of 0.08 s, 1.6 are owed: one is born and 0.6 waits; the next step makes 2.2, and two
    // are born.
    owed_ -= std::floor(owed_);

    // A lone burst is over at once, so that it can be played again.
    if (!Loop && (time_ >= Duration || Rate <= 0)) playing_ = false;
    if (Loop && time_ >= Duration) {
        // Subtracting keeps the overshoot, so rounds do not drift: a round of 1 s that ends at
        // 1.03 starts the next at 0.03. Its burst comes with the next step.
        time_ -= Duration;
        burstDue_ = true;
    }
}

void ParticleEffect::Advance(float seconds) {
    if (!particles_.empty()) {
        // Local particles keep their velocity in the node's space, so the world's down has to be
        // turned into that space, or they would fall askew under a tilted node.
        const Vec3 fall = (Local ? Owner().DirectionToLocal(-kUp) : -kUp) * (Gravity * kWorldGravity * seconds);
        // Exponential, so the loss does not depend on the step: a drag of 1 keeps about 61% of the
        // speed over 0.5 s, in one step or in ten.
        const float kept = std::exp(-Drag * seconds);
        for (Particle& particle : particles_) {
            particle.Age += seconds;
            particle.Velocity = particle.Velocity * kept + fall;
            particle.Position += particle.Velocity * seconds;
            particle.Angle += particle.Spin * seconds;
        }
        std::erase_if(particles_, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    }
    // Comes after the movement, so that newborn particles are first drawn where they were born, at
    // age 0. Particles in the air go on above even when the effect no longer plays.
    if (playing_) EmitDue(seconds);
}

void ParticleEffect::Draw(CameraQueue& queue) {
    if (particles_.empty() || !queue.View().Layers.Contains(Owner().Layer())) return;
    const Vec3 origin = Owner().Position();
    const float scale = Local ? MeanScale(Owner()) : 1;
    // The plane that the quads lie in: the node's level plane, or one parallel to the camera's
    // view.
    const Quat plane =
        Facing == ParticleFacing::Level ? Owner().Rotation() * FromEuler({90, 0, 0}) : queue.View().Owner().Rotation();

    TriangleBatch batch{.Picture = Picture ? Picture : SoftDot(), .Additive = Additive};
    for (const Particle& particle : particles_) {
        const float life = InverseLerp(0, particle.Lifetime, particle.Age);
        const float size = particle.Size * scale * Sample(SizeOverLife, life, 1.f);
        const Color tint = particle.Tint * Sample(ColorOverLife, life, Color::White());
        // Corners are stored relative to the node, and the transform handed to the queue adds its
        // position back. World particles therefore stay put when the node moves.
        const Vec3 centre = (Local ? Owner().PointToWorld(particle.Position) : particle.Position) - origin;
        // Around forward alone the picture turns within its plane; the tumble axes tip it out of
        // the plane too. An angle of 10 then means 13, 7 and 10 degrees about x, y and z.
        const Quat turn =
            plane * FromEuler((Facing == ParticleFacing::Tumble ? kTumbleAxes : kForward) * particle.Angle);
        // Taking off 0.5 centres the quad, so `size` is its full width.
        const auto corner = [&](Vec2 uv) { return BatchVertex{centre + turn * Vec3((uv - 0.5f) * size, 0), uv, tint}; };
        batch.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
    }
    queue.AddToWorld(batch, Compose(origin, kNoRotation, Vec3(1)), Owner().Layer(), Order);
}

}  // namespace hoplark
