/*
 * Animates a float, Vec3 or Color by handing a blended value to a setter. Capture fixes both ends,
 * and Render then turns progress and loop number into a value through ValueAt. Capture has to come
 * before Render, since the end value is unset until then. Both check that the target is alive
 * before calling the stored functions, and mark the tween lost if it is not.
 */
#pragma once

#include "platform/Color.h"
#include "platform/Tween.h"
#include "platform/Vec3.h"

#include <functional>
#include <utility>

namespace zubo {

// The arithmetic a tweened value needs: blending, and offsets for relative ends and incremental loops.
namespace tween_values {
// The factor is not clamped, so an ease that overshoots 1 carries the value past the end.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float Plus(float a, float b) { return a + b; }
inline Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Minus(float a, float b) { return a - b; }
inline Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Times(float a, float s) { return a * s; }
inline Vec3 Times(Vec3 a, float s) { return a * s; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_values

// Drives one value (float, Vec3 or Color) from what the getter reads when the tween starts, or from
// a fixed value, to an end value. Ends land exactly: progress 0 shows the start, 1 the end.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(TweenEngine& engine, Getter get, Setter set, T end, float duration, Ease ease)
        : Tween(engine, duration, ease), get_(std::move(get)), set_(std::move(set)), endArg_(end) {}
    // With no getter, Capture leaves this start value as it is.
    ValueTween(TweenEngine& engine, T from, Setter set, T end, float duration, Ease ease)
        : Tween(engine, duration, ease), set_(std::move(set)), start_(from), endArg_(end) {}

    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void Capture() override {
        if (!TargetAlive()) {
            MarkLost();
            return;
        }
        if (get_) start_ = get_();
        // The argument stays apart from the computed end, so capturing again does not add up:
        // start 2 with a relative 3 gives 5 each time.
        end_ = relative() ? tween_values::Plus(start_, endArg_) : endArg_;
    }

    void Render(double progress, long long loop) override {
        if (!TargetAlive()) {
            MarkLost();
            return;
        }
        if (set_) set_(ValueAt(progress, loop));
    }

    T ValueAt(double progress, long long loop) const {
        const float e = EvaluateEase(ease(), static_cast<float>(progress), easeParam());
        // The ends are returned as stored because a + (b - a) * 1 can miss b by rounding.
        T value = e == 0.0f ? start_ : e == 1.0f ? end_ : tween_values::Lerp(start_, end_, e);
        // Each finished loop shifts the value by the full span: from 2 to 5, halfway through loop
        // 2 with a linear ease, 3.5 + 3 * 2 = 9.5.
        if (loopType() == LoopType::Incremental && loop > 0)
            value = tween_values::Plus(
                value, tween_values::Times(tween_values::Minus(end_, start_), static_cast<float>(loop)));
        return value;
    }

    // Leaves endArg_ alone, so a later Capture replaces this end.
    void SetEnds(T start, T end) {
        start_ = start;
        end_ = end;
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_{};
    T endArg_;
};

}  // namespace zubo
