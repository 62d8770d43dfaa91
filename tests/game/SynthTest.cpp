/*
 * Checks sound synthesis by measuring what comes out: envelope values over time, pitch as sign
 * changes in the finished samples, filter gain as the peak of a sine sent through, and noise over
 * a long run. The tone tests go the whole way: a Tone is filled in, added to a Synth, and Finish
 * turns the sum into a clip of 16-bit samples. Pitch, gain and averages are compared within
 * tolerances, while silence at the ends, clip length and repeatability must be exact.
 */
#include "resources/Biquad.h"
#include "resources/Envelope.h"
#include "resources/NoiseSource.h"
#include "resources/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zubo {
namespace {

struct EnvelopeCase {
    const char* name;
    Envelope envelope;
    float length;
};

TEST(Envelope, EveryShapeRisesFromAndFallsToSilence) {
    const EnvelopeCase cases[] = {
        {"hit", Envelope::Hit(0.001f, 0.02f), 0.1f},
        {"long hit cut short", Envelope::Hit(0.001f, 5.0f), 0.05f},
        {"adsr", Envelope::Adsr(0.01f, 0.05f, 0.5f, 0.1f), 0.5f},
        {"release longer than the note", Envelope::Adsr(0.0f, 0.0f, 1.0f, 2.0f), 0.2f},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.envelope.At(0.0f, c.length), 0.0f);
        EXPECT_EQ(c.envelope.At(c.length, c.length), 0.0f);
        // A tenth of a millisecond before the end the value must be almost zero, so a decay of 5 s
        // cut off at 0.05 s has to fade out instead of stopping with a step.
        EXPECT_LT(c.envelope.At(c.length - 0.0001f, c.length), 0.05f);
        float peak = 0.0f;
        for (float t = 0.0f; t < c.length; t += 0.0005f) {
            const float v = c.envelope.At(t, c.length);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            peak = std::max(peak, v);
        }
        // Without this an envelope that stays silent would pass every check above.
        EXPECT_GT(peak, 0.5f);
    }
}

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so 5, 0, 5 adds
// nothing and 5, 0, -5 adds one. A sine changes sign twice a period.
int ZeroCrossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

TEST(Synth, ToneHoldsAndGlidesToItsPitch) {
    Synth steady(1.0f);
    Synth::Tone tone;
    tone.length = 1.0f;
    tone.fromHz = tone.toHz = 440.0f;
    tone.envelope = Envelope::Adsr(0.01f, 0.0f, 1.0f, 0.01f);
    steady.Add(tone);
    const auto held = steady.Finish("held");
    EXPECT_NEAR(ZeroCrossings(held->samples, 0, held->samples.size()), 880, 4);

    Synth rising(1.0f);
    tone.toHz = 880.0f;
    rising.Add(tone);
    const auto glide = rising.Finish("glide");
    // Over the last tenth the pitch is close to 880 Hz, over the first close to 440 Hz.
    const std::size_t tenth = glide->samples.size() / 10;
    // The factors fit a glide that is even in octaves: midway through the first tenth it has risen
    // by 2^0.05, about 1.035, and midway through the last it is at about 0.967 of 880 Hz. A tenth
    // of a second holds 44 periods at 440 Hz and 88 at 880 Hz.
    EXPECT_NEAR(ZeroCrossings(glide->samples, 0, tenth), 2 * 44 * 1.035, 5);
    EXPECT_NEAR(ZeroCrossings(glide->samples, glide->samples.size() - tenth, glide->samples.size()), 2 * 88 * 0.967, 5);
}

float SineThrough(Biquad::Kind kind, float corner, float hz) {
    Biquad filter;
    filter.Tune(kind, corner, 0.707f, 44100);
    float peak = 0.0f;
    for (int i = 0; i < 44100; ++i) {
        const float y =
            filter.Process(std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 44100.0f));
        // The first half second is left out, so the filter's start-up swing does not count towards
        // the gain.
        if (i > 22050) peak = std::max(peak, std::abs(y));
    }
    return peak;
}

// Gains are amplitude factors, with 1 meaning unchanged. A second-order low pass falls to about
// 0.01 at ten times its corner, hence the limit of 0.02; a band pass falls more slowly and gets
// 0.2 at eight times its centre.
struct FilterCase {
    Biquad::Kind kind;
    float corner, hz;
    float minGain, maxGain;
};

TEST(Biquad, PassesItsBandAndStopsTheRest) {
    using K = Biquad::Kind;
    const FilterCase cases[] = {
        {K::LowPass, 1000.0f, 100.0f, 0.95f, 1.05f},    {K::LowPass, 1000.0f, 10000.0f, 0.0f, 0.02f},
        {K::HighPass, 1000.0f, 10000.0f, 0.95f, 1.05f}, {K::HighPass, 1000.0f, 100.0f, 0.0f, 0.02f},
        {K::BandPass, 1000.0f, 1000.0f, 0.95f, 1.05f},  {K::BandPass, 1000.0f, 8000.0f, 0.0f, 0.2f},
        {K::LowPass, 90000.0f, 1000.0f, 0.9f, 1.1f},  // a corner above Nyquist stays stable
    };
    for (const FilterCase& c : cases) {
        const float gain = SineThrough(c.kind, c.corner, c.hz);
        EXPECT_GE(gain, c.minGain) << static_cast<int>(c.kind) << " " << c.corner << " " << c.hz;
        EXPECT_LE(gain, c.maxGain) << static_cast<int>(c.kind) << " " << c.corner << " " << c.hz;
    }
}

TEST(NoiseSource, SameSeedSameNoiseAndCentredInRange) {
    NoiseSource a(5), b(5), c(6);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        // Once a difference has been seen, c is no longer drawn from; a and b still advance
        // together.
        differs = differs || x != c.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    // If the values are spread evenly, the mean of 20000 of them strays by about 0.004, so 0.02
    // leaves ample room.
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
}

TEST(Synth, FinishRemovesOffsetAndScalesToThePeak) {
    Synth s(0.5f);
    Synth::Tone tone;
    tone.length = 0.5f;
    tone.fromHz = tone.toHz = 300.0f;
    tone.envelope = Envelope::Adsr(0.0f, 0.0f, 1.0f, 0.0f);  // the quickest ramps allowed
    s.Add(tone);
    Synth::Tone pedestal = tone;  // a 0 Hz triangle is a constant: pure offset
    pedestal.fromHz = pedestal.toHz = 0.0f;
    pedestal.wave = Synth::Wave::Triangle;
    pedestal.amplitude = 0.7f;
    s.Add(pedestal);
    const auto clip = s.Finish("offset", 0.6f);
    const std::vector<std::int16_t>& v = clip->samples;
    ASSERT_EQ(v.size(), 22050u);
    double sum = 0.0;
    float peak = 0.0f;
    for (std::int16_t sample : v) {
        const float x = AudioClip::ToFloat(sample);
        sum += x;
        peak = std::max(peak, std::abs(x));
    }
    // One 16-bit step is about 0.00003, so the tolerance accepts just the step nearest to 0.6.
    EXPECT_NEAR(peak, 0.6f, 1e-5f);
    EXPECT_LT(std::abs(sum / static_cast<double>(v.size())), 1e-4);
    // Taking one constant from every sample would push the silent ends off zero. Exact zeros here
    // mean that removing the offset leaves no step, which would be heard as a click.
    EXPECT_EQ(v.front(), 0.0f);
    EXPECT_EQ(v.back(), 0.0f);
}

}  // namespace
}  // namespace zubo
