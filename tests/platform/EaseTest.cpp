/*
 * Pins the easing curves down by numbers: exact ends, chosen inner points, the middle of the
 * in-out curves and the reach of those that overshoot. Checks that hold for all curves loop over
 * kAllEases, so an entry added there is covered without further edits, while the others use tables
 * written by hand. The last test turns names back into curves.
 */
#include "platform/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zubo {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Compared exactly, not within a tolerance. Some formulas miss their end by themselves:
        // the exponential 2^(10(t - 1)) gives 1/1024 at 0, so the ends need handling of their own.
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Outside 0..1 progress is clamped, so a late frame never shoots past the end.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
        // Comparisons with NaN are false, so a clamp written with them can let it through; the
        // expected result is the start of the curve.
        EXPECT_EQ(EvaluateEase(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In-out curves run the in form at double speed and half height, then its mirror: InOutQuad at
    // 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. InBounce mirrors OutBounce,
    // so at 0.5 it is 1 - 0.765625 = 0.234375. OutBounce at 1 / 2.75 is its first touch of the end
    // value, where two pieces of the curve meet.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back with overshoot 1.70158: t^2 ((s + 1) t - s).
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.7f, 1.0f + 0.09f * (2.70158f * -0.3f + 1.70158f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
    // The two halves meet here. Back and Elastic leave 0..1 on the way but must still cross the
    // middle at 0.5.
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart, Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack,  Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, BackAndElasticLeaveTheRangeOnTheirSide) {
    float outBackMax = 0.0f;
    float inBackMin = 0.0f;
    float outElasticMax = 0.0f;
    float inElasticMin = 0.0f;
    // Samples 0.01 to 0.99, leaving out the fixed ends. The step can miss the true peak slightly,
    // which the tolerance of 0.005 below allows for.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, EvaluateEase(Ease::OutElastic, t));
        inElasticMin = std::min(inElasticMin, EvaluateEase(Ease::InElastic, t));
    }
    // The overshoot of 1.70158 is the one that makes Back go about 10% past its end.
    EXPECT_NEAR(outBackMax, 1.1f, 0.005f);
    EXPECT_NEAR(inBackMin, -0.1f, 0.005f);
    EXPECT_GT(outElasticMax, 1.0f);
    EXPECT_LT(inElasticMin, 0.0f);
    // A bigger overshoot goes further.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.0f), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST(Ease, NamesReadBackInTheirUsualSpellings) {
    for (Ease e : kAllEases) EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    struct Case {
        const char* name;
        std::optional<Ease> expected;
    };
    // Letter case, hyphens, underscores and a leading "ease" are ignored, but what remains must be
    // a complete name. "ease" leaves nothing and "OutBackX" has a letter too many, so both give
    // nullopt.
    const Case cases[] = {
        {"OutBack", Ease::OutBack},
        {"outback", Ease::OutBack},
        {"out-back", Ease::OutBack},
        {"Out_Back", Ease::OutBack},
        {"easeInOutSine", Ease::InOutSine},
        {"linear", Ease::Linear},
        {"", std::nullopt},
        {"ease", std::nullopt},
        {"Wobble", std::nullopt},
        {"OutBackX", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EaseFromName(c.name), c.expected) << '"' << c.name << '"';
}

}  // namespace
}  // namespace zubo
