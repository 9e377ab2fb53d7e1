/*
 * Plays particle systems in a small world and checks the dots they emit, move, colour and drop.
 * Each test configures a system through the fixture, starts it by Play or by activation, steps the
 * world by a known time, and then reads the system's own state or the draw list built from the
 * world. Expected counts follow from burst size, rate and elapsed time, so the frame length
 * matters: RunFrames steps 0.02 s unless told otherwise.
 */
#include <cmath>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace rendertest {
namespace {

class ParticleTest : public RenderTest {
protected:
    ParticleTest() { MakeCamera({0, 0, -10}); }

    // The settings are applied before the component wakes, so playOnAwake already has its final
    // value by then. It is off by default here, but configure runs after that line and may turn it
    // on again.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure) {
        GameObject* go = world.CreateObject("Burst");
        // Away from the origin, so a dot that ignored its object's position would be noticed.
        go->transform().localPosition = {1, 2, 0};
        return go->AddComponentWith<ParticleSystem>([&](ParticleSystem& ps) {
            ps.playOnAwake = false;
            configure(ps);
        });
    }

    // Builds a fresh draw list at each call and counts the ellipses named after the object, so it
    // sees what would be drawn now, not what the system reports. Dots of all objects named Burst
    // in the world are added together.
    int Dots() {
        int n = 0;
        for (const DrawItem& item : RenderPass::Build(world).items)
            n += item.name == "Burst" && item.shape == DrawShape::Ellipse;
        return n;
    }
};

TEST_F(ParticleTest, APlayBurstsDotsThatFlyFallFadeAndDie) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.burstCount = 12;
        p.startSpeed = 2;
        p.startLifetime = 0.9f;
        p.gravity = {0, -4, 0};
        p.startColor = Color::red();
    });
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Dots(), 0);

    ps->Play();
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(Dots(), 12) << "the burst is there before the next frame";
    for (const auto& dot : ps->particles()) {
        EXPECT_EQ(dot.position, (Vector3{1, 2, 0}));
        EXPECT_NEAR(dot.velocity.magnitude(), 2, 1e-5);
        EXPECT_EQ(dot.velocity.z, 0) << "dots fly in the scene's plane";
    }

    // A copy, because stepping the world moves the system's own particles and the starting values
    // are needed below.
    const std::vector<ParticleSystem::Particle> start = ps->particles();
    world.RunFrames(25);  // 0.5 s
    ASSERT_EQ(ps->particleCount(), 12);
    for (std::size_t i = 0; i < start.size(); ++i) {
        const auto& dot = ps->particles()[i];
        // Stepwise gravity: v grows by g dt each frame, then moves the dot.
        Vector3 v = start[i].velocity, p = start[i].position;
        // The order matters: velocity first, then position. Over 25 steps the fall is 4 * 0.02 *
        // 0.02 * (1 + 2 + ... + 25) = 0.52, where the smooth formula gives 0.5, far outside the
        // tolerance of 1e-4.
        for (int f = 0; f < 25; ++f) {
            v += Vector3{0, -4, 0} * 0.02f;
            p += v * 0.02f;
        }
        EXPECT_NEAR((dot.position - p).magnitude(), 0, 1e-4);
        // Alpha falls in a straight line over the lifetime: at 0.5 s of 0.9 s it is about 0.44,
        // while red stays full.
        EXPECT_NEAR(ps->ColorOf(dot).a, 1 - 0.5f / 0.9f, 1e-4);
        EXPECT_EQ(ps->ColorOf(dot).r, 1);
    }
    EXPECT_TRUE(ps->isEmitting()) << "a cycle lasts a second";
    // Now at 1 s: the dots died at 0.9 s and the cycle has ended, and it takes both for isPlaying
    // to turn false.
    world.RunFrames(25);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Dots(), 0);

    ps->Play();
    EXPECT_EQ(ps->playCount(), 2);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, BurstsRepeatBySeedAndLeaveTheEnginesRandomAlone) {
    auto burst = [&](std::uint32_t seed) {
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
            p.randomSeed = seed;
            p.burstCount = 8;
            p.spreadAngle = 90;
            p.direction = 0;
            p.colors = {Color::red(), Color::green(), Color::blue()};
        });
        ps->Play();
        return ps->particles();
    };
    // The first seeding reads which number comes next; the second rewinds to the same state. If a
    // burst drew from the shared generator, the number read after the three bursts would differ.
    Random::InitState(7);
    const std::uint32_t next = Random::NextUInt();
    Random::InitState(7);
    const auto a = burst(1), b = burst(1), c = burst(2);
    EXPECT_EQ(Random::NextUInt(), next);

    int differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].color, b[i].color);
        // Single dots of two seeds might happen to agree, so it is enough that one of the eight
        // differs.
        differ += !(a[i].velocity == c[i].velocity);
        // Within 45 degrees of the x axis, in one of the listed colours.
        EXPECT_GE(a[i].velocity.x, std::cos(Mathf::PI / 4) * 3 - 1e-4);
        EXPECT_TRUE(a[i].color == Color::red() || a[i].color == Color::green() ||
                    a[i].color == Color::blue());
    }
    EXPECT_GT(differ, 0);
}

TEST_F(ParticleTest, TheRateLoopsAndStopsAsTold) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.burstCount = 3;
        p.rateOverTime = 10;
        p.duration = 0.5f;
        // Long enough that no dot dies during the test, so the particle count is the number
        // emitted so far.
        p.startLifetime = 100;
        p.loop = true;
    });
    ps->Play();
    world.RunFrames(50);  // two cycles of 0.5 s: a burst at each start, 5 dots each from the rate
    // The last 3 is the burst that opens the third cycle, as frame 50 lands on 1 s exactly.
    EXPECT_EQ(ps->particleCount(), 3 + 5 + 3 + 5 + 3);
    EXPECT_TRUE(ps->isEmitting());

    ps->Stop();
    world.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 19) << "stopped: no more dots, the old ones live on";
    EXPECT_TRUE(ps->isPlaying());
    // Passing true removes the living dots as well, so nothing is left to play.
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());

    // The burst gives 3 and 0.2 s at 10 per second would add 2; the limit holds the total at 4
    // instead of 5.
    ps->maxParticles = 4;
    ps->Play();
    world.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleTest, ADurationChangedMidCycleEndsTheCycleOnceOrRunsItOn) {
    struct Row {
        bool loop;
        float duration;  // set 0.8 s into a cycle of 1 s
        int dotsAfterAFrame;
        bool emitting;
        // A negative value means the time is not checked, as for the row whose playing has ended.
        double timeAfterAFrame;
        int framesLater;
        int dotsLater;
    };
    const Row rows[] = {
        // Cut below the time run: the cycle ends now and the next one bursts once, not once per
        // length of the new duration that fits into the time run past it.
        {true, 0.25f, 11 + 3, true, 0.05, 5, 14 + 3 + 3},
        {false, 0.25f, 11, false, -1, 5, 11},
        // Lengthened: the same cycle runs on to 2 s, 20 dots from the rate in all.
        {true, 2, 11, true, 0.85, 23, 3 + 20 + 3},
        {false, 2, 11, true, 0.85, 23, 3 + 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << (row.loop ? "looping" : "once") << ", " << row.duration << " s");
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
            p.burstCount = 3;
            p.rateOverTime = 10;
            p.duration = 1;
            p.startLifetime = 100;
            p.loop = row.loop;
        });
        ps->Play();
        // 16 frames of 0.05 s make 0.8 s: the burst of 3 and 8 dots from the rate.
        world.RunFrames(16, 0.05);
        ASSERT_EQ(ps->particleCount(), 3 + 8);
        ps->duration = row.duration;
        world.Step(0.05);
        EXPECT_EQ(ps->particleCount(), row.dotsAfterAFrame);
        EXPECT_EQ(ps->isEmitting(), row.emitting);
        if (row.timeAfterAFrame >= 0) {
            EXPECT_NEAR(ps->time(), row.timeAfterAFrame, 1e-6);
        }
        world.RunFrames(row.framesLater, 0.05);
        // For the shortened loop, 0.3 s have passed since the cut: the rate gave 3 dots and a new
        // cycle at 0.25 s burst 3 more, so 14 becomes 20. The lengthened rows reach 2 s, where
        // just the looping one bursts again.
        EXPECT_EQ(ps->particleCount(), row.dotsLater);
        EXPECT_EQ(ps->isEmitting(), row.loop);
        // Removed so that the next row steps a world without this system in it.
        world.DestroyImmediate(&ps->gameObject());
    }
}

TEST_F(ParticleTest, DeactivationClearsAndPlayOnAwakePlaysOnEveryActivation) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.playOnAwake = true;
        p.burstCount = 5;
    });
    // Activation at creation has already played it, with no call to Play.
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->playCount(), 2);
    EXPECT_EQ(Dots(), 5);

    world.time().timeScale = 0;
    const auto frozen = ps->particles();
    world.RunFrames(10);
    EXPECT_EQ(ps->particles()[0].position, frozen[0].position) << "no game time, no motion";
}

TEST_F(ParticleTest, TheMaterialsTextureNameTintsTheDotsAsDrawn) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.burstCount = 3;
        p.startColor = Color::white();
        // Keeps alpha at 1 whatever a dot's age, so the drawn alpha can be checked exactly below.
        p.fadeOut = 0;
    });
    ps->Play();
    for (const ParticleSystem::Particle& dot : ps->particles())
        EXPECT_FLOAT_EQ(ps->ColorOf(dot).g, 1) << "no texture: the dot's own colour";
    // Set after the burst, yet the dots already flying are drawn tinted: the tint is applied on
    // drawing, not stored at emission. The word is found in the middle of the name and in
    // capitals.
    ps->material.mainTexture = "Confetti RED star";
    Color red;
    ASSERT_TRUE(ParticleSystem::TintOf("confetti red", red));
    for (const DrawItem& item : RenderPass::Build(world).items) {
        if (item.name != "Burst") continue;
        EXPECT_GT(item.color.r, item.color.g) << "drawn toward red";
        EXPECT_FLOAT_EQ(item.color.a, 1);
    }
    Color none;
    // The return value tells whether a colour word was found; the colour itself comes back through
    // the second argument.
    EXPECT_FALSE(ParticleSystem::TintOf("sparkle", none)) << "no colour word: no tint";
    // The first colour word counts.
    Color first;
    ASSERT_TRUE(ParticleSystem::TintOf("blue and gold", first));
    Color blue;
    ParticleSystem::TintOf("blue", blue);
    EXPECT_EQ(first.b, blue.b);
}

}  // namespace
}  // namespace rendertest
