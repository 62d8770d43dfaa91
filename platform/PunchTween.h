#pragma once

#include "platform/Tween.h"
#include "platform/Vec3.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace zubo {

// A kick away from the value the tween starts at and a decaying swing back, ending exactly on
// that value. `vibrato` is swings per second; `elasticity` (0..1) is how far each swing goes past
// the start, against the kick, as a share of the swing out (0: never past the start).
template <class T>
class PunchTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PunchTween(TweenEngine& engine, Getter get, Setter set, T punch, float duration, int vibrato, float elasticity)
        : Tween(engine, duration, Ease::Linear),
          get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          swings_(std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))))),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

    // The offset from the start as a share of the punch, at linear progress t.
    static float Wave(float t, int swings, float elasticity) {
        if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
        const float phase = t * static_cast<float>(swings);
        const float swing = std::floor(phase);
        const float amplitude = 1.0f - swing / static_cast<float>(swings);
        const float direction = static_cast<int>(swing) % 2 == 0 ? 1.0f : -elasticity;
        return std::sin((phase - swing) * std::numbers::pi_v<float>) * amplitude * direction;
    }

protected:
    void Capture() override {
        if (!TargetAlive()) {
            MarkLost();
            return;
        }
        start_ = get_();
    }

    void Render(double progress, long long /*loop*/) override {
        if (!TargetAlive()) {
            MarkLost();
            return;
        }
        const float t = EvaluateEase(ease(), static_cast<float>(progress), easeParam());
        const float wave = Wave(t, swings_, elasticity_);
        set_(wave == 0.0f ? start_ : start_ + punch_ * wave);
    }

private:
    Getter get_;
    Setter set_;
    T punch_;
    T start_{};
    int swings_;
    float elasticity_;
};

}  // namespace zubo
