/*
 * Runs particle systems through simulated time and checks how many particles live, where they fly
 * and how they change with age. MakeSystem builds a system under a construction scope, so that its
 * settings are in place before it wakes, and the test then advances its engine in fixed steps of a
 * sixtieth of a second. Time moves only through those calls and randomness comes from the engine's
 * seed, which makes exact counts possible. Settings changed on the returned system take effect
 * from the next step, except those read when playing starts, which have to go through the
 * configure callback.
 */
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace zubo {
namespace {

// A system built before it wakes, as a template would make it.
template <class Configure>
ParticleSystem& MakeSystem(Engine& engine, float rate, std::vector<ParticleSystem::Burst> bursts, Configure configure) {
    // The scope lives until the function returns, so the component wakes only after configure has
    // run. If it ended sooner, the system could start playing before a start delay was set.
    auto scope = engine.BeginConstruction();
    auto& ps = engine.CreateObject("sparks").AddComponent<ParticleSystem>();
    ps.SetRateOverTime(rate);
    ps.SetBursts(std::move(bursts));
    // This outlasts the runs in these tests, so the number of living particles equals the number
    // emitted. It is set before configure, which may therefore replace it.
    ps.SetStartLifetime(100.0f);
    configure(ps);
    return ps;
}

ParticleSystem& MakeSystem(Engine& engine, float rate, std::vector<ParticleSystem::Burst> bursts = {}) {
    return MakeSystem(engine, rate, std::move(bursts), [](ParticleSystem&) {});
}

// One row of the emission table: duration is the length of one loop, delay holds back the start,
// and seconds is how long the engine runs before the particles are counted.
struct EmissionCase {
    const char* what;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    float duration;
    float delay;
    float seconds;
    std::size_t expected;
};

// Bursts repeat with each loop: with a duration of 1, the burst at 0.5 fires at 0.5, 1.5 and 2.5,
// so 2.6 seconds give 3 * 7 = 21. A start delay moves rate and bursts alike: after 0.5 of 1
// second, half a second at rate 10 gives 5, plus the burst of 2 makes 7.
TEST(ParticleSystem, EmitsByRateAndBursts) {
    const EmissionCase cases[] = {
        {"rate over one second", 10, {}, 5, 0, 1.0f, 10},      {"rate over a fraction", 30, {}, 5, 0, 0.5f, 15},
        {"burst not yet due", 0, {{0.5f, 7}}, 5, 0, 0.45f, 0}, {"burst once due", 0, {{0.5f, 7}}, 5, 0, 0.55f, 7},
        {"burst at the start", 0, {{0.0f, 4}}, 5, 0, 0.1f, 4}, {"burst every loop", 0, {{0.5f, 7}}, 1, 0, 2.6f, 21},
        {"rate and burst", 10, {{0.25f, 3}}, 5, 0, 1.0f, 13},  {"start delay", 10, {{0.0f, 2}}, 5, 0.5f, 1.0f, 7},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine(Quiet());
        ParticleSystem& ps = MakeSystem(engine, c.rate, c.bursts, [&](ParticleSystem& s) {
            s.SetDuration(c.duration);
            s.SetStartDelay(c.delay);  // read when it starts playing
        });
        engine.AdvanceSeconds(c.seconds);
        EXPECT_EQ(ps.particleCount(), c.expected);
    }
}

TEST(ParticleSystem, NonLoopingStopsAfterItsDurationOnceParticlesDie) {
    Engine engine(Quiet());
    ParticleSystem& ps = MakeSystem(engine, 10, {{0.0f, 5}});
    ps.SetLoop(false);
    ps.SetDuration(1.0f);
    ps.SetStartLifetime(0.5f);
    // Just past the duration of 1 second. The opening burst died at 0.5, but particles emitted in
    // the last half second are still alive.
    engine.AdvanceSeconds(1.05f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "the last particles are still alive";
    const std::size_t left = ps.particleCount();
    EXPECT_GT(left, 0u);
    engine.AdvanceSeconds(0.2f);
    EXPECT_LT(ps.particleCount(), left) << "no new particles after the duration";
    // This brings the time to 1.65 seconds. The last particle was born by 1.0 and lives 0.5, so
    // none is left and the system stops counting as playing.
    engine.AdvanceSeconds(0.4f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

// Switching emission off neither kills particles nor stops the system. Time spent switched off is
// not made up for afterwards: 30 before and 30 after give 60, not 90.
TEST(ParticleSystem, EmissionSwitchStopsNewParticlesOnly) {
    Engine engine(Quiet());
    ParticleSystem& ps = MakeSystem(engine, 60);
    engine.AdvanceSeconds(0.5f);
    ASSERT_EQ(ps.particleCount(), 30u);
    ps.SetEmissionEnabled(false);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 30u);
    EXPECT_TRUE(ps.isPlaying());
    ps.SetEmissionEnabled(true);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 60u);
}

TEST(ParticleSystem, StopLetsParticlesFinishAndClearEmpties) {
    Engine engine(Quiet());
    ParticleSystem& ps = MakeSystem(engine, 60);
    ps.SetStartLifetime(1.0f);
    // At 60 a second the cap of 20 is reached after a third of a second, so the particles' ages
    // lie close together when the system is stopped.
    ps.SetMaxParticles(20);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 20u) << "capped by maxParticles";
    // After Stop the system is no longer playing at once, even with particles alive, unlike a
    // non-looping system that runs out by itself. At 0.75 seconds the oldest are still under their
    // lifetime of 1; at 1.25 those born in the first quarter second are gone.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    engine.AdvanceSeconds(0.25f);
    EXPECT_EQ(ps.particleCount(), 20u);
    engine.AdvanceSeconds(0.5f);
    EXPECT_LT(ps.particleCount(), 20u);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.Play();
    // One step at 60 a second emits exactly one particle, which shows that Play starts again with
    // no particles or emission time carried over.
    engine.Step();
    EXPECT_EQ(ps.particleCount(), 1u);
}

TEST(ParticleSystem, ParticlesFlyFromTheObjectAtStartSpeed) {
    Engine engine(Quiet());
    ParticleSystem& ps = MakeSystem(engine, 0, {{0.0f, 8}});
    ps.gameObject().transform().SetPosition({2, 3, 0});
    ps.SetStartSpeed(4.0f);
    ps.SetStartSize(0.3f);
    ps.SetStartColor(Color::Red());
    ps.SetGravityModifier(1.0f);
    // The burst at time 0 fires in the first step, and new particles are not moved or aged in the
    // step that creates them. They are therefore still exactly at the object's position.
    engine.Step();
    for (const Particle& p : ps.particles()) {
        EXPECT_EQ(p.position, (Vec2{2, 3}));
        EXPECT_NEAR(p.velocity.Length(), 4.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.size, 0.3f);
        EXPECT_EQ(p.color, Color::Red());
    }
    // Copied by value, because the next step changes the particles in place and the old velocity
    // is needed for comparison.
    const Particle first = ps.particles()[0];
    engine.Step();
    const Particle& later = ps.particles()[0];
    // A gravity modifier of 1 means 9.81 units per second squared downwards, about 0.1635 in one
    // step.
    EXPECT_NEAR(later.velocity.y, first.velocity.y - 9.81f / 60.0f, 1e-4f);
    EXPECT_NEAR(later.age, 1.0f / 60.0f, 1e-6f);
}

TEST(ParticleSystem, ParticlesFadeShrinkAndScatterInSpeedWhenAsked) {
    Engine engine(Quiet());
    ParticleSystem& ps = MakeSystem(engine, 0, {{0.0f, 40}}, [](ParticleSystem& s) {
        s.SetStartLifetime(1.0f);
        s.SetStartSpeedRange(6.0f, 2.0f);  // either order
        s.SetStartSize(0.4f);
        s.SetEndSizeFactor(0.0f);
        s.SetStartColor(Color(1, 0.8f, 0.2f, 1));
        s.SetColorOverLifetime(Color(1, 1, 1, 0));
    });
    engine.Step();
    ASSERT_EQ(ps.particleCount(), 40u);
    // Both start values lie outside the range of 2 to 6, so the first particle replaces them.
    float slowest = 100, fastest = 0;
    for (const Particle& p : ps.particles()) {
        slowest = std::min(slowest, p.velocity.Length());
        fastest = std::max(fastest, p.velocity.Length());
        EXPECT_FLOAT_EQ(p.size, 0.4f);
        EXPECT_EQ(p.color, Color(1, 0.8f, 0.2f, 1));
    }
    EXPECT_GE(slowest, 2.0f - 1e-4f);
    EXPECT_LE(fastest, 6.0f + 1e-4f);
    EXPECT_GT(fastest - slowest, 2.0f) << "a range scatters the burst";
    engine.AdvanceSeconds(0.5f);
    ASSERT_FALSE(ps.particles().empty());
    const Particle& half = ps.particles()[0];
    // The age fraction is taken from the particle itself, so the checks don't depend on the exact
    // frame. Near t = 0.5 the size is about 0.2 and the alpha about 0.5, while blue moves from 0.2
    // towards 1 and is about 0.6.
    const float t = half.age / half.lifetime;
    EXPECT_NEAR(half.size, 0.4f * (1 - t), 1e-4f);
    EXPECT_NEAR(half.color.a, 1 - t, 1e-4f);
    EXPECT_NEAR(half.color.b, 0.2f + 0.8f * t, 1e-4f);
}

// Runs a whole engine from the given seed and returns copies of the velocities, which stay valid
// after the engine is gone. Half a second at rate 20 gives 10 particles, and the burst adds 5.
std::vector<Vec2> Velocities(std::uint64_t seed) {
    Engine engine(Quiet(seed));
    ParticleSystem& ps = MakeSystem(engine, 20, {{0.1f, 5}});
    engine.AdvanceSeconds(0.5f);
    std::vector<Vec2> out;
    for (const Particle& p : ps.particles()) out.push_back(p.velocity);
    return out;
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
    const std::vector<Vec2> a = Velocities(42);
    // Without this check, two empty lists would pass as the same particles.
    EXPECT_EQ(a.size(), 15u);
    EXPECT_EQ(a, Velocities(42));
    EXPECT_NE(a, Velocities(43));
}

// The clone takes over the settings but none of the living particles, and its clock starts at
// zero. Its own burst at time 0 therefore fires on the next step, though the original's is already
// past.
TEST(ParticleSystem, CloneCopiesSettingsAndStartsAfresh) {
    Engine engine(Quiet());
    ParticleSystem& ps = MakeSystem(engine, 0, {{0.0f, 3}});
    ps.SetSortingOrder(4);
    engine.Step();
    ASSERT_EQ(ps.particleCount(), 3u);
    GameObject& copy = engine.Instantiate(ps.gameObject());
    auto* c = copy.GetComponent<ParticleSystem>();
    EXPECT_EQ(c->particleCount(), 0u);
    EXPECT_EQ(c->sortingOrder(), 4);
    EXPECT_TRUE(c->isPlaying()) << "plays on awake again";
    engine.Step();
    EXPECT_EQ(c->particleCount(), 3u);
}

}  // namespace
}  // namespace zubo
