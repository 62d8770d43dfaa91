/*
 * Simulates particles on the CPU, one step per frame. Simulate first ages the live particles, then
 * RunEmission turns the elapsed time into stretches of a cycle, and EmitDuring turns each stretch
 * into a count for Emit. Ageing comes first, so a new particle is not moved in the step that made
 * it.
 */
#include "platform/ParticleSystem.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo {

namespace {

constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;
// Frame lengths are floats; a cycle that is this close to its end counts as ended.
constexpr double kTimeSlack = 1e-5;

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, Renderer>(other), s_(other.s_) {}

void ParticleSystem::SetDuration(float seconds) { s_.duration = seconds < kMinDuration ? kMinDuration : seconds; }

void ParticleSystem::Scale(float factor) {
    s_.startSize *= factor;
    s_.startSpeed *= factor;
    s_.startSpeedMin *= factor;
    s_.gravityModifier *= factor;
    // Live particles are rescaled too, but their positions stay, so an effect scaled midway keeps
    // the places already reached.
    for (Particle& p : particles_) {
        p.size *= factor;
        p.velocity = p.velocity * factor;
    }
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emissionDone_ = false;
    delayLeft_ = s_.startDelay;
    cycleTime_ = 0.0;
    rateCarry_ = 0.0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emissionDone_ = true;
}

void ParticleSystem::OnEnable() {
    // Only the first enabling can start the system; disabling and enabling it again does not
    // replay it.
    if (awakePlayDone_) return;
    awakePlayDone_ = true;
    if (s_.playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().clock().deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    AgeParticles(dt);
    if (playing_ && !emissionDone_) RunEmission(dt);
    if (playing_ && emissionDone_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float dt) {
    const Vec2 fall{0.0f, -kGravity * s_.gravityModifier * dt};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
        // A lifetime of zero counts as fully aged, which avoids the division; the particle is
        // erased below.
        const float t = p.lifetime > 0.0f ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        if (s_.colorOverLifetime) p.color = Color::Lerp(s_.startColor, s_.endColor, t);
        // Computed from startSize each step, not from the last size: with endSizeFactor 0.5, half
        // a life gives 0.75 of startSize.
        p.size = s_.startSize * (1.0f + (s_.endSizeFactor - 1.0f) * t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float frameDelta) {
    double dt = frameDelta;
    if (delayLeft_ > 0.0) {
        const double used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        dt -= used;
    }
    // Walk cycle by cycle so a long frame still fires each cycle's bursts once.
    while (dt > 0.0 && !emissionDone_) {
        // The duration may have been shortened below the time already run.
        const double remaining = std::max(0.0, static_cast<double>(s_.duration) - cycleTime_);
        // With duration 1, cycleTime_ 0.9 and dt 0.3, the first pass emits for 0.9 to 1.0 and the
        // second for 0 to 0.2 of the next cycle.
        if (dt < remaining - kTimeSlack) {
            EmitDuring(cycleTime_, cycleTime_ + dt);
            cycleTime_ += dt;
            return;
        }
        if (remaining > 0.0) EmitDuring(cycleTime_, s_.duration);
        dt -= remaining;
        cycleTime_ = 0.0;
        if (!s_.loop) emissionDone_ = true;
    }
}

void ParticleSystem::EmitDuring(double from, double to) {
    if (!s_.emissionEnabled) return;
    rateCarry_ += static_cast<double>(s_.rateOverTime) * (to - from);
    // The small addend lets a sum such as 0.9999999 count as one particle; the carry then goes
    // slightly negative and evens out later.
    const double whole = std::floor(rateCarry_ + 1e-6);
    rateCarry_ -= whole;
    int count = static_cast<int>(whole);
    // The range is half-open, so a burst on the border of two stretches fires once, and one timed
    // at or after the duration does not fire.
    for (const Burst& b : s_.bursts)
        if (b.time >= from && b.time < to) count += b.count;
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Random& random = engine().random();
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(s_.maxParticles); ++i) {
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        Particle p;
        p.position = origin;
        // No second draw for a single speed, so systems without a range keep their sequence.
        const float speed =
            s_.startSpeedMin < s_.startSpeed ? random.Range(s_.startSpeedMin, s_.startSpeed) : s_.startSpeed;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.size = s_.startSize;
        p.color = s_.startColor;
        p.lifetime = s_.startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace zubo
