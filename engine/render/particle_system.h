#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// Bursts and streams of dots: confetti, sparks, puffs. Each play is one emission cycle of
/// `duration` seconds; a looping system starts the next cycle when one ends.
///
/// - `Play` starts a cycle now: the `burstCount` dots of its start are emitted before it returns,
///   at the object's world position, and `playCount` goes up by one. Playing again while a cycle
///   runs starts a new one (another burst); living dots carry on.
/// - During a cycle `rateOverTime` dots a second are emitted (at most `maxParticles` alive).
/// - `duration` may change during a cycle: lengthened, the cycle runs on to the new end; cut
///   below the time the cycle has already run, the cycle ends at the next advance, emitting
///   nothing more, and a looping system starts the next one with its burst, once.
/// - Each dot starts `startSpeed` units a second in a random direction of the scene's plane
///   within `spreadAngle` degrees around `direction` (degrees from the plane's x axis; 360 is
///   every way), falls by `gravity` (world units a second squared), lives `startLifetime`
///   seconds, is `startSize` units wide shrinking to `endSize` times that, and takes
///   `startColor` (or one of `colors`, picked at random when not empty) fading by `fadeOut` of
///   its alpha by its end. Dots move in world space: a moving emitter leaves them behind.
/// - `Stop` ends the cycle: no more dots; those alive live on (`Stop(true)` also clears them).
///   `isPlaying` is true while a cycle runs or dots are alive.
///
/// Dots advance in `LateUpdate` by scaled game time (real time with `unscaledTime`) times
/// `simulationSpeed`. Deactivating the object stops the system and clears its dots; with
/// `playOnAwake` it plays each time the object becomes active. Randomness comes from the
/// system's own generator, seeded by `randomSeed` and the play count, so bursts repeat run
/// after run and never disturb the engine's `Random`. The render pass draws each dot as a
/// circle (see `Renderer`). Main thread only.
class ParticleSystem : public Renderer {
public:
    /// What the dots are drawn with. Code may set the main texture's name at any time; the
    /// desktop player tints the dots after a colour word in it ("confetti gold", "stars blue"),
    /// headless it is only kept.
    struct Material {
        std::string mainTexture;
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color = Color::white();
    };

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;
    int burstCount = 20;
    float rateOverTime = 0;
    int maxParticles = 1000;
    float startLifetime = 1;
    float startSpeed = 3;
    float spreadAngle = 360;
    float direction = 90;
    Vector3 gravity;
    float startSize = 0.15f;
    float endSize = 1;
    Color startColor = Color::white();
    std::vector<Color> colors;
    float fadeOut = 1;
    float simulationSpeed = 1;
    bool unscaledTime = false;
    std::uint32_t randomSeed = 0x9A27;
    Material material;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits `count` dots now (inside a cycle or not), as a burst does.
    void Emit(int count);

    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    double time() const { return cycleTime_; }
    int playCount() const { return plays_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// The colour a dot shows now: its own, tinted after the material's texture, faded by its age.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    /// The colour a texture name stands for, by the first colour word in it; false for none.
    static bool TintOf(const std::string& texture, Color& tint);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Advance(double dt);
    /// Seconds since the last `LateUpdate`, measured on the world's double-precision clock.
    double FrameSeconds();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double owed_ = 0;  // fractions of a dot the rate has built up
    int plays_ = 0;
    std::mt19937 random_;
    double lastClock_ = 0;
    bool clockValid_ = false;
};

}  // namespace engine
