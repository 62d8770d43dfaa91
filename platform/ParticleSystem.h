#pragma once

#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Vec2.h"

#include <memory>
#include <vector>

namespace zubo {

// One live particle, in world space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size = 1.0f;
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Emits sprite particles from its object's position in random directions, by rate and bursts,
// simulated by game time. Directions come from the engine's random source, so a seed repeats them.
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 1;
    };

    ParticleSystem() = default;
    // A copy has the settings, not the particles or the playing state.
    ParticleSystem(const ParticleSystem& other);

    // Main module
    float duration() const { return s_.duration; }
    void SetDuration(float seconds);
    bool loop() const { return s_.loop; }
    void SetLoop(bool loop) { s_.loop = loop; }
    float startLifetime() const { return s_.startLifetime; }
    void SetStartLifetime(float seconds) { s_.startLifetime = seconds; }
    float startDelay() const { return s_.startDelay; }
    void SetStartDelay(float seconds) { s_.startDelay = seconds < 0.0f ? 0.0f : seconds; }
    // The fastest start speed; every particle starts at it unless a range was set.
    float startSpeed() const { return s_.startSpeed; }
    float startSpeedMin() const { return s_.startSpeedMin; }
    void SetStartSpeed(float speed) { s_.startSpeed = s_.startSpeedMin = speed; }
    // Each particle starts at a speed drawn from [min, max], so a burst scatters instead of making a ring.
    void SetStartSpeedRange(float min, float max) {
        s_.startSpeedMin = min < max ? min : max;
        s_.startSpeed = min < max ? max : min;
    }
    float startSize() const { return s_.startSize; }
    void SetStartSize(float size) { s_.startSize = size; }
    Color startColor() const { return s_.startColor; }
    void SetStartColor(Color color) { s_.startColor = color; }
    int maxParticles() const { return s_.maxParticles; }
    void SetMaxParticles(int count) { s_.maxParticles = count < 0 ? 0 : count; }
    bool playOnAwake() const { return s_.playOnAwake; }
    void SetPlayOnAwake(bool play) { s_.playOnAwake = play; }
    // A factor on gravity (9.81 units/s² down).
    float gravityModifier() const { return s_.gravityModifier; }
    void SetGravityModifier(float modifier) { s_.gravityModifier = modifier; }

    // Over each particle's life its colour goes from startColor to endColor and its size from
    // startSize to startSize × endSizeFactor, so particles fade and shrink instead of vanishing.
    bool colorOverLifetime() const { return s_.colorOverLifetime; }
    Color endColor() const { return s_.endColor; }
    void SetColorOverLifetime(Color end) {
        s_.colorOverLifetime = true;
        s_.endColor = end;
    }
    float endSizeFactor() const { return s_.endSizeFactor; }
    void SetEndSizeFactor(float factor) { s_.endSizeFactor = factor < 0.0f ? 0.0f : factor; }

    // Emission
    bool emissionEnabled() const { return s_.emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { s_.emissionEnabled = enabled; }
    float rateOverTime() const { return s_.rateOverTime; }
    void SetRateOverTime(float perSecond) { s_.rateOverTime = perSecond < 0.0f ? 0.0f : perSecond; }
    const std::vector<Burst>& bursts() const { return s_.bursts; }
    void SetBursts(std::vector<Burst> bursts) { s_.bursts = std::move(bursts); }
    void AddBurst(float time, int count) { s_.bursts.push_back({time, count}); }

    // Sizes, speeds and gravity times `factor`: an effect made in world units shown in screen pixels.
    void Scale(float factor);

    // Drawing
    const std::shared_ptr<const Sprite>& sprite() const { return s_.sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { s_.sprite = std::move(sprite); }

    // Starts emitting from the beginning of a cycle; a system already playing carries on.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear() { particles_.clear(); }
    // From Play until stopped, or until a non-looping system has run its duration and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !emissionDone_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Makes `count` particles now (capped by maxParticles), whether playing or not.
    void Emit(int count);

    // Advances by dt seconds; Update calls it with the frame's game delta.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Settings {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startDelay = 0.0f;
        float startSpeed = 5.0f;
        float startSpeedMin = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        int maxParticles = 1000;
        bool playOnAwake = true;
        float gravityModifier = 0.0f;
        bool colorOverLifetime = false;
        Color endColor = Color::White();
        float endSizeFactor = 1.0f;
        bool emissionEnabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
        std::shared_ptr<const Sprite> sprite;
    };

    void AgeParticles(float dt);
    void RunEmission(float frameDelta);
    void EmitDuring(double from, double to);

    Settings s_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emissionDone_ = false;
    bool awakePlayDone_ = false;
    double delayLeft_ = 0.0;
    double cycleTime_ = 0.0;  // double, so a cycle of frames ends on its last frame
    double rateCarry_ = 0.0;  // fractional particles owed by the rate
};

}  // namespace zubo
