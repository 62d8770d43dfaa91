#pragma once

#include "platform/ValueTween.h"

#include <cmath>
#include <utility>

namespace zubo {

// Fast: the shortest way round (350 -> 10 turns 20 degrees). FastBeyond360: the whole difference
// (0 -> 720 spins twice).
enum class RotateMode { Fast, FastBeyond360 };

// A z rotation in degrees. The Fast way ends exactly on the angle asked for and starts from the
// equivalent of the current one nearest to it.
class RotateTween final : public ValueTween<float> {
public:
    RotateTween(TweenEngine& engine, Getter get, Setter set, float end, float duration, Ease ease, RotateMode mode)
        : ValueTween<float>(engine, std::move(get), std::move(set), end, duration, ease), mode_(mode) {}

protected:
    void Capture() override {
        ValueTween<float>::Capture();
        if (mode_ != RotateMode::Fast) return;
        const float turn = std::remainder(endValue() - startValue(), 360.0f);
        SetEnds(endValue() - turn, endValue());
    }

private:
    RotateMode mode_;
};

}  // namespace zubo
