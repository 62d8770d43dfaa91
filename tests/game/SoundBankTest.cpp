/*
 * Checks the synthesised sounds against what the audio player asks for. The path list from
 * AudioManager drives the checks that cover the whole bank: the part after the slash is the key
 * into the bank's map and into the table of allowed lengths here, so a new sound needs an entry in
 * both. Samples are turned into floats and measured for length, level, offset and quiet edges. The
 * remaining tests compare sounds with each other and with a second synthesis.
 */
#include "platform/Engine.h"
#include "resources/SoundBank.h"
#include "services/AudioManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// "Sounds/clipClick" becomes "clipClick". Without a slash, find gives npos, and npos + 1 wraps to
// 0, so the whole path comes back.
std::string FieldOf(const std::string& path) { return path.substr(path.find('/') + 1); }

struct LengthRange {
    float min, max;  // seconds
};

// How long each sound may be: knocks and ticks short, chimes longer, bird calls longest.
const std::map<std::string, LengthRange>& Ranges() {
    // Built on the first call and kept, so iterators from separate Ranges() calls belong to the
    // same map and can be compared.
    static const std::map<std::string, LengthRange> ranges = {
        {"clipWoodPlace1", {0.08f, 0.15f}},  {"clipWoodPlace2", {0.08f, 0.15f}},
        {"clipWoodPlace3", {0.08f, 0.15f}},  {"clipWoodDrop", {0.15f, 0.4f}},
        {"clipWhosh", {0.25f, 0.35f}},       {"clipClick", {0.02f, 0.1f}},
        {"clipButton1", {0.02f, 0.1f}},      {"clipTouch", {0.02f, 0.1f}},
        {"clipUIDecline", {0.08f, 0.25f}},   {"clipCameraClick", {0.1f, 0.3f}},
        {"clipNewBonus", {0.3f, 1.2f}},      {"clipMultipleLine", {0.3f, 1.2f}},
        {"clipCreateBlaster", {0.3f, 1.2f}}, {"clipCreateAreaBlaster", {0.3f, 1.2f}},
        {"clipCreateBonus", {0.3f, 1.2f}},   {"clipMystery", {0.3f, 1.2f}},
        {"clipBigBonus", {0.3f, 1.2f}},      {"clipOutOfLine", {0.4f, 1.5f}},
        {"clipGameOver", {0.4f, 1.5f}},      {"clipBird1", {0.6f, 1.5f}},
        {"clipBird2", {0.6f, 1.5f}},
    };
    return ranges;
}

std::vector<float> AsFloats(const AudioClip& clip) {
    // Has to come first, because the size and the iterators below are taken from clip.samples.
    clip.EnsureSamples();
    std::vector<float> out(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), out.begin(), AudioClip::ToFloat);
    return out;
}

// Largest magnitude in the half-open span from..to. The end is cut to the size of s, and an empty
// span gives 0.
float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(SoundBank, RegistersEveryClipTheAudioPlayerAsksFor) {
    Engine engine(Quiet());
    SoundBank::Register(engine.resources());
    for (const std::string& path : AudioManager::ClipPaths()) {
        const auto clip = engine.resources().FindClip(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(clip->name, FieldOf(path));
    }
    // The loop finds missing clips; equal counts then rule out extra ones in the bank, as long as
    // no path is listed twice.
    EXPECT_EQ(SoundBank::Clips().size(), AudioManager::ClipPaths().size()) << "no clip the player never asks for";
}

TEST(SoundBank, EveryClipIsCleanAndFitsItsLength) {
    for (const std::string& path : AudioManager::ClipPaths()) {
        const std::string field = FieldOf(path);
        SCOPED_TRACE(field);
        const auto it = SoundBank::Clips().find(field);
        ASSERT_NE(it, SoundBank::Clips().end());
        const AudioClip& clip = *it->second;
        const std::vector<float> s = AsFloats(clip);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_NEAR(clip.length, static_cast<float>(s.size()) / static_cast<float>(clip.sampleRate), 1e-6f);

        const auto range = Ranges().find(field);
        ASSERT_NE(range, Ranges().end()) << "every clip has a length range";
        EXPECT_GE(clip.length, range->second.min);
        EXPECT_LE(clip.length, range->second.max);

        double sum = 0.0;
        for (float v : s) {
            // A NaN would spread into sum, so the test stops here before the mean is worked out.
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::abs(v), 1.0f);
            sum += v;
        }
        EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.002) << "DC offset";
        const float peak = Peak(s, 0, s.size());
        EXPECT_GE(peak, 0.5f);
        EXPECT_LE(peak, 0.85f);

        // No click: the first and last samples are silent and the edges only ramp.
        const std::size_t ms = static_cast<std::size_t>(clip.sampleRate / 1000);
        EXPECT_LT(std::abs(s.front()), 0.001f);
        EXPECT_LT(std::abs(s.back()), 0.001f);
        // At 44100 Hz ms is 44 samples, so this covers the first 11, about a quarter of a
        // millisecond, and the next line the last 44. A clip at the lowest minimum, 0.02 s, has
        // 882 samples, so size minus ms stays positive for clips within their range.
        EXPECT_LT(Peak(s, 0, ms / 4), 0.2f);
        EXPECT_LT(Peak(s, s.size() - ms, s.size()), 0.2f);
    }
}

// Squared difference over the summed energy, taken across the length both clips share. Samples 3
// and 1 give 4 / 10 = 0.4. Unrelated sounds have a cross term near zero and land near 1, while an
// inverted copy gives 2. Two silent clips give 0, which counts as the same sound.
double DifferenceRatio(const AudioClip& a, const AudioClip& b) {
    a.EnsureSamples();
    b.EnsureSamples();
    const std::size_t n = std::min(a.samples.size(), b.samples.size());
    double diff = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = a.samples[i], y = b.samples[i];
        diff += (x - y) * (x - y);
        energy += x * x + y * y;
    }
    return energy > 0.0 ? diff / energy : 0.0;
}

TEST(SoundBank, ThePlacementSoundsDiffer) {
    const auto& clips = SoundBank::Clips();
    const char* names[] = {"clipWoodPlace1", "clipWoodPlace2", "clipWoodPlace3"};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            ASSERT_TRUE(clips.contains(names[i]) && clips.contains(names[j]));
            // 1 for unrelated sounds, 0 for the same one.
            EXPECT_GT(DifferenceRatio(*clips.at(names[i]), *clips.at(names[j])), 0.5) << names[i] << " " << names[j];
        }
    }
}

TEST(SoundBank, EnginesShareOneDeterministicSynthesis) {
    Engine first(Quiet());
    Engine second(Quiet());
    SoundBank::Register(first.resources());
    SoundBank::Register(second.resources());
    const SoundBank::ClipMap again = SoundBank::Synthesize();
    for (const std::string& path : AudioManager::ClipPaths()) {
        SCOPED_TRACE(path);
        const auto a = first.resources().FindClip(path);
        ASSERT_TRUE(a);
        // Compares what the two lookups return, not the samples, so an equal copy made for each
        // engine would not do.
        EXPECT_EQ(a, second.resources().FindClip(path)) << "made once, shared";
        ASSERT_TRUE(again.contains(FieldOf(path)));
        // Read from the archive when there is one, made here otherwise.
        a->EnsureSamples();
        EXPECT_EQ(again.at(FieldOf(path))->samples, a->samples) << "the same samples each time";
    }
}

}  // namespace
}  // namespace zubo
