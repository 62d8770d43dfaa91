/*
 * Evaluates easing curves and converts between curves and their names. EvaluateEase settles the
 * end points itself and hands progress strictly between them to Curve, which picks the formula.
 * EaseFromName compares normalized spellings of the names EaseName gives for kAllEases. A new
 * curve therefore needs an enumerator, an entry in that array, a name and a case in Curve.
 */
#include "platform/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace zubo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The in-out Back curve bends twice, so it uses a stronger overshoot to look as deep as the one-sided ones.
constexpr float kInOutBackFactor = 1.525f;
// Oscillation periods of the Elastic curves, as a fraction of the tween.
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;

// Four arcs of one parabola, each shifted to its own lowest point. Since k is d squared, the first
// reaches exactly 1 at t = 1/d. The later ones dip to 0.75, 0.9375 and 0.984375 and return to 1 at
// their joins, so changing one constant alone breaks the curve.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The out curve turned round in both time and value.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Phase offset so an elastic swing of amplitude a starts (or ends) exactly at the rest value.
float ElasticShift(float& amplitude, float period) {
    // Below 1 the asin further down would have no real result, so the amplitude is raised. It is a
    // reference because the caller must scale its wave by the raised value. At exactly 1 both
    // paths agree: asin(1) is a quarter turn, giving period / 4.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Amplitude 2 with period 0.3 gives asin(0.5), a twelfth of a turn, so the shift is 0.025.
    return period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}

float InElastic(float t, float a, float p) {
    // Must come before a is used, since the call may raise it.
    const float s = ElasticShift(a, p);
    // Runs from -1 to 0, so the swing's envelope grows from 1/1024 to 1. At u = 0 the shift makes
    // the sine -1/a, and the result is exactly 1.
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / p));
}

float OutElastic(float t, float a, float p) {
    const float s = ElasticShift(a, p);
    // At t = 0 the shifted wave is -1, which the added 1 brings to 0; after that the swing fades
    // around 1.
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    const float s = ElasticShift(a, p);
    const float u = 2.0f * t - 1.0f;
    const float wave = a * std::sin((u - s) * 2.0f * kPi / p);
    // The halves meet at u = 0, where the wave is -1: the first gives 0.5 there and the second
    // -0.5 + 1, the same.
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot, where it dips to
// about -0.1. Callers must therefore accept values outside 0..1.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float OutBack(float t, float s) {
    // Measured back from the end, which makes this 1 - InBack(1 - t), so it overshoots above 1 by
    // the same depth.
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float InOutBack(float t, float s) {
    s *= kInOutBackFactor;
    // Doubled so each half spans a full unit. The second half shifts it to -1..0, and at t = 0.5
    // it yields 0.5 * (-1 + 2) = 0.5, where the first half ends.
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// In, out and in-out forms of t^n.
float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
    // Each half is the power curve at double speed and half height: with n = 2, t = 0.25 gives
    // 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return 0.5f * std::pow(2.0f * t, static_cast<float>(n));
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(n));
}

// EvaluateEase calls this only with t strictly between 0 and 1, which keeps the square roots of
// the Circ curves from going negative.
float Curve(Ease ease, float t, float param) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        // The same as 1 - (1 - t)^2, multiplied out.
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
        case Ease::InElastic: return InElastic(t, param, kElasticPeriod);
        case Ease::OutElastic: return OutElastic(t, param, kElasticPeriod);
        case Ease::InOutElastic: return InOutElastic(t, param, kInOutElasticPeriod);
        case Ease::InBack: return InBack(t, param);
        case Ease::OutBack: return OutBack(t, param);
        case Ease::InOutBack: return InOutBack(t, param);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // InBounce fills the lower half and OutBounce the upper, both at double speed, meeting
            // at 0.5.
            if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

std::string Normalized(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Separators are already gone, so "ease-out-back" becomes "outback" as well. The length check
    // keeps a bare "ease" from turning into an empty name.
    if (out.starts_with("ease") && out.size() > 4) out.erase(0, 4);
    return out;
}

}  // namespace

// Curves other than Back and Elastic receive the overshoot too, which their formulas never read.
float DefaultEaseParam(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return kDefaultAmplitude;
        default: return kDefaultOvershoot;
    }
}

// A NaN progress fails the first comparison and gives 0, so it never reaches the formulas.
float EvaluateEase(Ease ease, float t, float param) {
    // The exponential and elastic formulas only approach their end points, and a tween must land exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, param);
}

// The views point at string literals, so they stay valid for the whole program. Each name must
// remain distinct after Normalized, or EaseFromName would return the earlier curve.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string wanted = Normalized(name);
    // Covers names made of separators alone, such as "--", as well as empty ones.
    if (wanted.empty()) return std::nullopt;
    for (Ease e : kAllEases)
        if (Normalized(EaseName(e)) == wanted) return e;
    return std::nullopt;
}

}  // namespace zubo
