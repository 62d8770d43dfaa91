#include "platform/native/OpenAlDevice.h"

#include "platform/DebugLog.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>

namespace zubo {
namespace {

using std::chrono::milliseconds;

constexpr int kRate = 44100;

// OpenAL Soft reads its settings once per process, on first use: every test here asks for the
// same output, its file writer, mono 16-bit at 44.1 kHz into one file, rewritten at each open.
// That output mixes in real time like a sound card, with no sound card needed.
const std::string& WaveFile() {
    static testing::TempFolder folder;
    static const std::string file = [] {
        const std::string wave = folder / "out.wav";
        const std::string conf = folder / "alsoft.conf";
        std::ofstream(conf)
            << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\ndither = false\nfrequency = " << kRate
            << "\n[wave]\nfile = " << wave << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        return wave;
    }();
    return file;
}

// The samples the writer wrote, from the data chunk of its file.
std::vector<short> WrittenSamples() {
    std::ifstream in(WaveFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos || data + 8 > bytes.size()) return {};
    std::vector<short> samples((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

std::shared_ptr<AudioClip> Sine(float seconds, float amplitude) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "sine";
    clip->sampleRate = kRate;
    clip->samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = AudioClip::ToSample(
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / kRate));
    clip->length = seconds;
    return clip;
}

// The loudest sample between `from` and `to` seconds after the sound began.
int PeakAfterOnset(const std::vector<short>& samples, float from, float to) {
    const auto onset = std::find_if(samples.begin(), samples.end(), [](short s) { return std::abs(s) > 200; });
    if (onset == samples.end()) return 0;
    const auto begin = std::min(samples.end(), onset + static_cast<long>(from * kRate));
    const auto end = std::min(samples.end(), onset + static_cast<long>(to * kRate));
    int peak = 0;
    for (auto it = begin; it < end; ++it) peak = std::max(peak, std::abs(static_cast<int>(*it)));
    return peak;
}

class OpenAlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        WaveFile();
        log.SetEcho(false);
    }
    DebugLog log;
};

TEST_F(OpenAlDeviceTest, AnOutputThatCannotOpenGivesNoDeviceAndOneLogLine) {
    EXPECT_FALSE(OpenAlDevice::Open(log, "no such output"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no such output"), std::string::npos) << log.lines()[0];
}

// A 0.4 s sine at half scale, and what the file holds in its middle stretch.
TEST_F(OpenAlDeviceTest, AClipPlaysAtItsVoiceVolumeTimesTheMasterVolume) {
    struct Case {
        float voice, master, later;  // `later` is set on the playing voice; negative leaves it
        float expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, -1.0f, 0.5f},
        {0.5f, 1.0f, -1.0f, 0.25f},
        {1.0f, 0.25f, -1.0f, 0.125f},
        {1.0f, 1.0f, 0.2f, 0.1f},
    };
    for (const Case& c : cases) {
        {
            auto device = OpenAlDevice::Open(log);
            ASSERT_TRUE(device) << (log.lines().empty() ? "" : log.lines().back());
            device->SetMasterVolume(c.master);
            device->StartVoice(1, Sine(0.4f, 0.5f), c.voice, false);
            // Started, not waited for: the clip is still sounding when StartVoice returns.
            EXPECT_TRUE(device->IsVoicePlaying(1));
            if (c.later >= 0.0f) device->SetVoiceVolume(1, c.later);
            std::this_thread::sleep_for(milliseconds(600));
            EXPECT_FALSE(device->IsVoicePlaying(1)) << "a non-looping clip ends by itself";
        }
        const int peak = PeakAfterOnset(WrittenSamples(), 0.15f, 0.3f);
        EXPECT_NEAR(peak / 32767.0, c.expected, 0.01) << "voice " << c.voice << ", master " << c.master;
    }
}

TEST_F(OpenAlDeviceTest, AStoppedLoopFallsSilent) {
    {
        auto device = OpenAlDevice::Open(log);
        ASSERT_TRUE(device);
        device->StartVoice(7, Sine(0.05f, 0.5f), 1.0f, true);
        std::this_thread::sleep_for(milliseconds(300));
        EXPECT_TRUE(device->IsVoicePlaying(7)) << "a loop outlasts its clip";
        device->StopVoice(7);
        EXPECT_FALSE(device->IsVoicePlaying(7));
        std::this_thread::sleep_for(milliseconds(400));
    }
    const std::vector<short> samples = WrittenSamples();
    EXPECT_NEAR(PeakAfterOnset(samples, 0.1f, 0.2f) / 32767.0, 0.5, 0.01);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kRate / 5));
    const auto tail = samples.end() - kRate / 5;
    EXPECT_TRUE(std::all_of(tail, samples.end(), [](short s) { return s == 0; })) << "the last 0.2 s still sound";
}

TEST_F(OpenAlDeviceTest, WhenEverySourceIsBusyTheOldestOneShotMakesRoom) {
    auto device = OpenAlDevice::Open(log);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->sourceCount(), static_cast<std::size_t>(OpenAlDevice::kSources));
    const auto clip = Sine(2.0f, 0.01f);
    device->StartVoice(1, clip, 1.0f, true);  // a loop, the oldest of all
    for (AudioDevice::VoiceId v = 2; v <= OpenAlDevice::kSources; ++v) device->StartVoice(v, clip, 1.0f, false);
    device->StartVoice(100, clip, 1.0f, false);
    EXPECT_TRUE(device->IsVoicePlaying(100));
    EXPECT_TRUE(device->IsVoicePlaying(1)) << "a loop is never cut";
    EXPECT_FALSE(device->IsVoicePlaying(2)) << "the oldest one-shot gave its source";
    EXPECT_TRUE(device->IsVoicePlaying(3));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(OpenAlDeviceTest, WhenEverySourceLoopsANewSoundIsDroppedAndSaidOnce) {
    auto device = OpenAlDevice::Open(log);
    ASSERT_TRUE(device);
    const auto clip = Sine(0.5f, 0.01f);
    for (AudioDevice::VoiceId v = 1; v <= OpenAlDevice::kSources; ++v) device->StartVoice(v, clip, 1.0f, true);
    device->StartVoice(100, clip, 1.0f, false);
    device->StartVoice(101, clip, 1.0f, false);
    EXPECT_FALSE(device->IsVoicePlaying(100));
    for (AudioDevice::VoiceId v = 1; v <= OpenAlDevice::kSources; ++v) EXPECT_TRUE(device->IsVoicePlaying(v)) << v;
    EXPECT_EQ(log.lines().size(), 1u);
    // A stopped loop frees its source for the next sound.
    device->StopVoice(5);
    device->StartVoice(102, clip, 1.0f, false);
    EXPECT_TRUE(device->IsVoicePlaying(102));
}

// A clip from the archive reads its samples when first played, plays them, and lets its copy go
// once the device holds one; the same device plays it again without reading, a new one reads anew.
TEST_F(OpenAlDeviceTest, AClipReadWhenFirstPlayedPlaysAndFreesItsCopy) {
    const auto made = Sine(0.3f, 0.5f);
    auto lazy = std::make_shared<AudioClip>(*made);
    lazy->samples.clear();
    int reads = 0;
    lazy->SetSampleSource([&](std::vector<std::int16_t>& samples) {
        ++reads;
        samples = made->samples;
        return true;
    });
    for (int opened = 1; opened <= 2; ++opened) {
        {
            auto device = OpenAlDevice::Open(log);
            ASSERT_TRUE(device);
            device->StartVoice(1, lazy, 1.0f, false);
            EXPECT_TRUE(device->IsVoicePlaying(1));
            EXPECT_TRUE(lazy->samples.empty()) << "the device holds the samples, the clip does not";
            std::this_thread::sleep_for(milliseconds(450));
            device->StartVoice(2, lazy, 1.0f, false);
            EXPECT_TRUE(device->IsVoicePlaying(2));
            EXPECT_EQ(reads, opened) << "read once for each device";
        }
        EXPECT_NEAR(PeakAfterOnset(WrittenSamples(), 0.1f, 0.2f) / 32767.0, 0.5, 0.01);
    }
}

TEST_F(OpenAlDeviceTest, AClipWithoutSamplesPlaysNothingAndTakesNoSource) {
    auto device = OpenAlDevice::Open(log);
    ASSERT_TRUE(device);
    auto silent = std::make_shared<AudioClip>();
    silent->length = 1.0f;  // a headless clip: a length, no samples
    device->StartVoice(1, silent, 1.0f, true);
    EXPECT_FALSE(device->IsVoicePlaying(1));
    auto unreadable = std::make_shared<AudioClip>();
    unreadable->length = 1.0f;
    unreadable->SetSampleSource([](std::vector<std::int16_t>& samples) {
        samples.assign(10, 100);  // half read, then the file ended
        return false;
    });
    device->StartVoice(2, unreadable, 1.0f, true);
    EXPECT_FALSE(device->IsVoicePlaying(2));
    EXPECT_TRUE(unreadable->samples.empty());
    const auto clip = Sine(0.5f, 0.01f);
    for (AudioDevice::VoiceId v = 2; v <= OpenAlDevice::kSources + 1; ++v) device->StartVoice(v, clip, 1.0f, true);
    for (AudioDevice::VoiceId v = 2; v <= OpenAlDevice::kSources + 1; ++v) EXPECT_TRUE(device->IsVoicePlaying(v)) << v;
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zubo
