#pragma once

#include <optional>
#include <string_view>

namespace zubo {

// Easing curves: map linear progress 0..1 to eased progress, f(0) = 0 and f(1) = 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// How far the Back curves overshoot, and the Elastic curves' amplitude, unless a tween says otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultAmplitude = 1.0f;

// The parameter a curve uses when none is given: overshoot for Back, amplitude for Elastic.
float DefaultEaseParam(Ease ease);

// Eased progress for linear progress t (clamped to 0..1). `param` is the Back overshoot or the
// Elastic amplitude; other curves ignore it.
float EvaluateEase(Ease ease, float t, float param);
inline float EvaluateEase(Ease ease, float t) { return EvaluateEase(ease, t, DefaultEaseParam(ease)); }

// "OutBack", "out-back", "outback", "Out_Back" and "easeOutBack" all name the same curve (any case);
// absent for a name no curve has, so a template with a typo can say so and pick its own fallback.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace zubo
