/*
 * Emits dots in timed cycles, moves them and derives their colour and size from their age.
 * LateUpdate measures the elapsed time and passes it to Advance, which ages the living dots first
 * and then emits what the cycle owes. Play, the rate and each new loop all go through Emit, which
 * draws from one random generator and respects the cap on living dots.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_settings.h"

namespace engine {

void ParticleSystem::Play() {
    ++plays_;
    // The play count must go up before seeding, so that each play gets a seed of its own.
    random_.seed(randomSeed + static_cast<std::uint32_t>(plays_));
    emitting_ = true;
    cycleTime_ = 0;
    owed_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    owed_ = 0;
    if (clear) Clear();
}

// Dots beyond maxParticles are dropped, not put off: the callers do not learn how many were made.
void ParticleSystem::Emit(int count) {
    const Projection p = RenderSettings::ProjectionOf(scene());
    const Vector3 at = transform().position();
    std::uniform_real_distribution<float> unit(0, 1);
    const float spread = std::clamp(spreadAngle, 0.0f, 360.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The random offset is centred on the direction: a spread of 90 gives up to 45 degrees
        // either way.
        const float angle = (direction + (unit(random_) - 0.5f) * spread) * Mathf::Deg2Rad;
        Particle dot;
        dot.position = at;
        dot.velocity =
            RenderSettings::PlaneOffset({std::cos(angle), std::sin(angle)}, p) * startSpeed;
        dot.lifetime = std::max(0.0f, startLifetime);
        dot.size = startSize;
        dot.color = startColor;
        if (!colors.empty()) {
            const auto pick = static_cast<std::size_t>(unit(random_) * colors.size());
            // The float product can round up to the size of the list, so the index is held to the
            // last colour.
            dot.color = colors[std::min(pick, colors.size() - 1)];
        }
        particles_.push_back(dot);
    }
}

// The word that starts earliest in the name wins, whatever its place in the table: "blue gold"
// gives blue. Without a match tint is left as it was.
bool ParticleSystem::TintOf(const std::string& texture, Color& tint) {
    static const std::pair<const char*, Color> kWords[] = {
        {"gold", Color::FromRGB(250, 200, 60)},   {"yellow", Color::FromRGB(250, 230, 70)},
        {"orange", Color::FromRGB(250, 150, 60)}, {"red", Color::FromRGB(235, 70, 80)},
        {"pink", Color::FromRGB(245, 140, 200)},  {"purple", Color::FromRGB(170, 110, 235)},
        {"blue", Color::FromRGB(80, 170, 245)},   {"teal", Color::FromRGB(80, 220, 200)},
        {"green", Color::FromRGB(100, 210, 110)}, {"white", Color::white()},
    };
    std::string lower = texture;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::size_t best = std::string::npos;
    for (const auto& [word, color] : kWords) {
        const std::size_t at = lower.find(word);
        // A word not found gives npos, which is never below best.
        if (at < best) {
            best = at;
            tint = color;
        }
    }
    return best != std::string::npos;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    Color c = particle.color;
    Color tint;
    if (!material.mainTexture.empty() && TintOf(material.mainTexture, tint)) {
        // Mostly the texture's colour, keeping a little of each dot's own for variety.
        const float a = c.a;
        c = Color{Mathf::Lerp(c.r, tint.r, 0.75f), Mathf::Lerp(c.g, tint.g, 0.75f),
                  Mathf::Lerp(c.b, tint.b, 0.75f), a};
    }
    const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
    // With fadeOut at 0.5, a dot halfway through its life keeps 1 - 0.5 * 0.5 = 0.75 of its alpha.
    c.a *= 1 - Mathf::Clamp01(fadeOut) * Mathf::Clamp01(life);
    return c;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // A dot without a lifetime counts as being at its end, which also avoids dividing by zero.
    const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
    return particle.size * Mathf::LerpUnclamped(1, endSize, Mathf::Clamp01(life));
}

void ParticleSystem::OnEnable() {
    // Drops the old clock reading, so the time spent disabled is not played back in the first
    // update.
    clockValid_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

double ParticleSystem::FrameSeconds() {
    const TimeState& t = world().time();
    // The clock is read at the end of the frame, so the difference between two readings covers any
    // frames in between.
    const double end = unscaledTime ? t.unscaledTime + t.unscaledDeltaTime : t.time + t.deltaTime;
    const double frame = unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
    const double dt = clockValid_ ? end - lastClock_ : frame;
    lastClock_ = end;
    clockValid_ = true;
    return std::max(0.0, dt);
}

void ParticleSystem::LateUpdate() {
    Advance(FrameSeconds() * std::max(0.0f, simulationSpeed));
}

void ParticleSystem::Advance(double dt) {
    if (dt <= 0) return;
    const float step = static_cast<float>(dt);
    for (Particle& dot : particles_) {
        dot.velocity += gravity * step;
        dot.position += dot.velocity * step;
        dot.age += step;
    }
    // Expired dots go before new ones are emitted, which frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& dot) { return dot.age >= dot.lifetime; });

    if (!emitting_) return;
    const double length = std::max(0.0f, duration);
    double left = dt;
    // One long step can cross several cycles. With a looping duration of 1, a cycle time of 0.9
    // and a step of 0.25, the first pass uses 0.1 and emits a new burst, and the second runs 0.15
    // into the next cycle.
    while (emitting_ && left > 0) {
        // A duration cut below the time this cycle has run ends the cycle now, owing nothing.
        const double span = std::clamp(length - cycleTime_, 0.0, left);
        owed_ += std::max(0.0f, rateOverTime) * span;
        // A whole dot owed up to rounding counts as due.
        if (const int n = static_cast<int>(owed_ + 1e-6); n > 0) {
            // The fraction is carried over: 2.5 dots owed emit 2 and leave 0.5 for later.
            owed_ -= n;
            Emit(n);
        }
        cycleTime_ += span;
        left -= span;
        // The small tolerance ends a cycle that rounding has left just short of its length.
        if (cycleTime_ + 1e-9 < length) break;
        if (!loop) {
            emitting_ = false;
        } else {
            // The next cycle begins with its own burst.
            cycleTime_ = 0;
            Emit(burstCount);
            // A cycle without length uses up no time, so the loop would never end; one burst per
            // advance is given instead.
            if (length <= 0) break;
        }
    }
}

}  // namespace engine
