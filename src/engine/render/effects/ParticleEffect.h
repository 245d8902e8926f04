#pragma once

#include "engine/math/Random.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Where particles appear and which way they fly, in the space of the effect's node.
enum class ParticleShape {
    Sphere,  ///< within `Radius`, outwards
    Cone,    ///< on a level disc of `Radius`, up to `Spread` away from +y
    Ring,    ///< on a level circle of `Radius`, outwards and up to `Spread` upwards
    Box,     ///< within `BoxSize`, up to `Spread` away from +y
};

enum class ParticleFacing {
    Camera,
    Level,   ///< lies in the node's x and z
    Tumble,  ///< flutters like paper
};

struct Particle {
    Vec3 Position{0};  ///< in the world, unless the effect is `Local`
    Vec3 Velocity{0};
    float Age = 0;
    float Lifetime = 1;
    float Size = 1;
    float Angle = 0;
    float Spin = 0;
    Color Tint;
};

/// Dust, confetti and sparks: many small pictures that fly and fade. A `Vec2` here is a range that each particle draws
/// from. Playing, stopping, clearing and `IsUnderWay` take in the effects on the nodes below.
class ParticleEffect : public Component, public Drawable {
public:
    bool PlayOnEnable = true;
    bool Loop = false;
    float Delay = 0;
    float Duration = 1;  ///< scaled seconds of one round
    int Burst = 0;       ///< particles at the start of each round
    float Rate = 0;      ///< particles a second throughout
    int MaxParticles = 500;
    bool Local = false;  ///< whether particles move with the node after they are born

    ParticleShape Shape = ParticleShape::Sphere;
    float Radius = 0;
    float Spread = 25;  ///< degrees
    Vec3 BoxSize{1};

    Vec2 Lifetime{1};
    Vec2 Speed{1};
    Vec2 Size{0.3f};
    float SizeScale = 1;  ///< multiplies the size of those born from now on
    Vec2 Angle{0};        ///< degrees
    Vec2 Spin{0};         ///< degrees a second
    float Gravity = 0;    ///< as a share of the world's
    float Drag = 0;       ///< how quickly speed is lost, per second

    Color Tint;                       ///< multiplies the colour of those born from now on
    std::vector<Color> Colors;        ///< each particle takes one
    std::vector<float> SizeOverLife;  ///< evenly spaced from birth to death, like the next
    std::vector<Color> ColorOverLife;
    Asset<Texture> Picture;  ///< a soft dot when empty
    ParticleFacing Facing = ParticleFacing::Camera;
    bool Additive = false;
    int Order = 0;

    static void Describe(Schema<ParticleEffect>& type);

    /// Starts a round, unless one is under way.
    void Play();
    /// No more are born; those in the air live on.
    void Stop();
    void Clear();
    /// Bears so many at once, playing or not.
    void Emit(int count);
    /// Sets `Tint` here and below.
    void TintAll(Color tint);

    bool IsPlaying() const { return playing_; }
    /// Whether there are particles, or will be more.
    bool IsUnderWay() const;
    const std::vector<Particle>& Particles() const { return particles_; }

    void Advance(float seconds);
    bool WakesFirst() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Draw(CameraQueue& queue) override;

private:
    std::vector<Ref<ParticleEffect>> Family() const;
    void Begin();
    void EmitDue(float seconds);
    Ray PickStart();
    float Pick(Vec2 range) { return Stream().Range(range.x, range.y); }
    RandomStream& Stream();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstDue_ = false;
    float time_ = 0;  ///< into the round; negative during the delay
    float owed_ = 0;  ///< the part of a particle that the rate has not yet borne
};

}  // namespace hoplark
