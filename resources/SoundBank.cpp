/*
 * Synthesizes the game's sound effects and registers them as resources. A recipe function makes a
 * Synth of a fixed length, adds tones, filtered noise or chimes at times in seconds, and finishes
 * it into a named clip. Small helpers hold the shapes that clips share, such as knocks, arpeggios
 * and chirps. Clips picks where the set comes from: baked assets first, then the lazy set if
 * MakeLater was called, else the recipe table, run once. Layers are timed to end within their
 * clip, so a changed length or start needs the others checked.
 */
#include "resources/SoundBank.h"

#include "platform/Resources.h"
#include "resources/AssetPaths.h"
#include "resources/BakedAssets.h"
#include "resources/LazySounds.h"
#include "resources/Synth.h"

#include <cstdint>
#include <utility>

namespace zubo {
namespace {

using Kind = Biquad::Kind;
using Wave = Synth::Wave;

// Notes of the chimes, in Hz.
constexpr float kF4 = 349.23f, kC5 = 523.25f, kD5 = 587.33f, kE5 = 659.26f, kG5 = 783.99f, kB5 = 987.77f, kC6 = 1046.5f,
                kD6 = 1174.66f, kE6 = 1318.51f, kG6 = 1567.98f, kFs6 = 1479.98f, kC7 = 2093.0f;

// Fills the common fields; the rest, such as vibrato, keep their defaults and are set by the
// caller before the tone is added.
Synth::Tone MakeTone(float start, float length, float fromHz, float toHz, float amplitude, Envelope envelope,
                     Wave wave = Wave::Sine) {
    Synth::Tone t;
    t.start = start;
    t.length = length;
    t.fromHz = fromHz;
    t.toHz = toHz;
    t.amplitude = amplitude;
    t.envelope = envelope;
    t.wave = wave;
    return t;
}

Synth::Noise MakeNoise(float start, float length, float amplitude, Envelope envelope, Kind filter, float fromHz,
                       float toHz, float q, std::uint64_t seed) {
    Synth::Noise n;
    n.start = start;
    n.length = length;
    n.amplitude = amplitude;
    n.envelope = envelope;
    n.filter = filter;
    n.fromHz = fromHz;
    n.toHz = toHz;
    n.q = q;
    n.seed = seed;
    return n;
}

// A knock on wood: two body resonances rung by a noise burst, a hard little tick on top and a low
// thump under it.
struct Knock {
    float length, body, overtone, thump, tau;
    // AddKnock uses this seed and the next two, so knocks that sound together need seeds at least
    // 3 apart, as 41 and 44 in WoodDrop.
    std::uint64_t seed;
};

void AddKnock(Synth& s, float start, const Knock& k, float level) {
    // A narrow band keeps little of the noise's energy, hence amplitudes such as 9 and 5. The
    // body's band slides down 6 percent while it rings. Level scales the four layers alike, so a
    // quieter knock keeps its character.
    s.Add(MakeNoise(start, k.length, 9.0f * level, Envelope::Hit(0.0008f, k.tau), Kind::BandPass, k.body,
                    k.body * 0.94f, 9.0f, k.seed));
    s.Add(MakeNoise(start, k.length * 0.6f, 5.0f * level, Envelope::Hit(0.0005f, k.tau * 0.45f), Kind::BandPass,
                    k.overtone, k.overtone, 12.0f, k.seed + 1));
    s.Add(MakeNoise(start, 0.012f, 0.35f * level, Envelope::Hit(0.0003f, 0.0025f), Kind::HighPass, 3500.0f, 3500.0f,
                    0.7f, k.seed + 2));
    s.Add(MakeTone(start, k.length, k.thump, k.thump * 0.8f, 0.55f * level, Envelope::Hit(0.002f, k.tau * 1.4f)));
}

std::shared_ptr<const AudioClip> WoodPlace(const char* name, const Knock& k) {
    Synth s(k.length);
    AddKnock(s, 0.0f, k, 1.0f);
    return s.Finish(name);
}

// The overtone is about 2.67 times the body in the three placing knocks, so they sound like the
// same wood in different sizes.
std::shared_ptr<const AudioClip> WoodPlace1() {
    return WoodPlace("clipWoodPlace1", {0.095f, 880.0f, 2350.0f, 190.0f, 0.016f, 11});
}
std::shared_ptr<const AudioClip> WoodPlace2() {
    return WoodPlace("clipWoodPlace2", {0.115f, 720.0f, 1930.0f, 160.0f, 0.020f, 21});
}
std::shared_ptr<const AudioClip> WoodPlace3() {
    return WoodPlace("clipWoodPlace3", {0.135f, 1040.0f, 2780.0f, 220.0f, 0.024f, 31});
}

// Pieces clearing off the board: a deep knock and a softer bounce after it.
std::shared_ptr<const AudioClip> WoodDrop() {
    Synth s(0.32f);
    AddKnock(s, 0.0f, {0.2f, 420.0f, 1150.0f, 105.0f, 0.035f, 41}, 1.0f);
    // Starts while the first knock still rings and ends at 0.25 s, inside the 0.32 s clip. Its
    // higher pitch and level of 0.45 make it the lighter one.
    AddKnock(s, 0.1f, {0.15f, 470.0f, 1300.0f, 120.0f, 0.025f, 44}, 0.45f);
    s.Add(MakeTone(0.0f, 0.28f, 90.0f, 55.0f, 0.5f, Envelope::Hit(0.003f, 0.07f)));
    return s.Finish("clipWoodDrop");
}

// Air past the ear: a band of noise rising and falling again.
std::shared_ptr<const AudioClip> Whosh() {
    Synth s(0.3f);
    const Envelope swell = Envelope::Adsr(0.11f, 0.08f, 0.55f, 0.12f);
    s.Add(MakeNoise(0.0f, 0.3f, 1.0f, swell, Kind::BandPass, 350.0f, 2200.0f, 1.6f, 51));
    s.Add(MakeNoise(0.0f, 0.3f, 0.5f, swell, Kind::BandPass, 900.0f, 4200.0f, 2.5f, 52));
    return s.Finish("clipWhosh", 0.7f);
}

std::shared_ptr<const AudioClip> Click() {
    Synth s(0.035f);
    s.Add(MakeTone(0.0f, 0.035f, 2400.0f, 1800.0f, 0.8f, Envelope::Hit(0.0005f, 0.005f)));
    s.Add(MakeNoise(0.0f, 0.01f, 0.6f, Envelope::Hit(0.0003f, 0.0018f), Kind::HighPass, 4000.0f, 4000.0f, 0.7f, 61));
    return s.Finish("clipClick", 0.7f);
}

// The panel buttons: a rounded pop with a bright top.
std::shared_ptr<const AudioClip> Button1() {
    Synth s(0.08f);
    s.Add(MakeTone(0.0f, 0.08f, 620.0f, 900.0f, 1.0f, Envelope::Hit(0.001f, 0.018f), Wave::Triangle));
    // Starts at three times the frequency of the tone before it, its third harmonic, and dies away
    // sooner.
    s.Add(MakeTone(0.0f, 0.05f, 1860.0f, 2400.0f, 0.3f, Envelope::Hit(0.0008f, 0.008f)));
    return s.Finish("clipButton1", 0.75f);
}

std::shared_ptr<const AudioClip> Touch() {
    Synth s(0.06f);
    s.Add(MakeTone(0.0f, 0.06f, kC7, kC7, 0.7f, Envelope::Hit(0.001f, 0.012f)));
    s.Add(MakeTone(0.0f, 0.06f, kC6, kC6, 0.5f, Envelope::Hit(0.0015f, 0.016f)));
    return s.Finish("clipTouch", 0.6f);
}

// A soft "no": two low blips, the second lower.
std::shared_ptr<const AudioClip> UIDecline() {
    Synth s(0.17f);
    s.Add(MakeTone(0.0f, 0.07f, 520.0f, 470.0f, 1.0f, Envelope::Hit(0.002f, 0.02f), Wave::SoftSquare));
    // Begins 5 ms after the first blip has ended, so the two stay apart.
    s.Add(MakeTone(0.075f, 0.09f, 390.0f, 330.0f, 1.0f, Envelope::Hit(0.002f, 0.025f), Wave::SoftSquare));
    return s.Finish("clipUIDecline", 0.65f);
}

// A shutter: the blades opening and snapping shut, each a sharp tick over a small clack.
std::shared_ptr<const AudioClip> CameraClick() {
    Synth s(0.2f);
    const float snaps[] = {0.0f, 0.075f};
    std::uint64_t seed = 71;
    for (float at : snaps) {
        s.Add(
            MakeNoise(at, 0.03f, 1.0f, Envelope::Hit(0.0003f, 0.004f), Kind::HighPass, 3000.0f, 3000.0f, 0.8f, seed++));
        s.Add(
            MakeNoise(at, 0.06f, 3.0f, Envelope::Hit(0.0005f, 0.012f), Kind::BandPass, 1400.0f, 1100.0f, 5.0f, seed++));
        s.Add(MakeTone(at, 0.05f, 160.0f, 120.0f, 0.3f, Envelope::Hit(0.001f, 0.01f)));
    }
    return s.Finish("clipCameraClick", 0.75f);
}

// Notes struck one after another, each ringing on.
void AddArpeggio(Synth& s, float start, float step, std::initializer_list<float> notes, float tau) {
    float at = start;
    for (float hz : notes) {
        // A note lasts from its start to the end of the clip, so the notes overlap. The last start
        // must fall before that end: in MultipleLine the fourth note starts at 0.18 s and has 0.57
        // s left.
        s.AddChime(at, hz, 0.6f, tau, s.seconds() - at);
        at += step;
    }
}

std::shared_ptr<const AudioClip> NewBonus() {
    Synth s(0.7f);
    AddArpeggio(s, 0.0f, 0.075f, {kC6, kE6, kG6}, 0.18f);
    s.Add(MakeNoise(0.1f, 0.5f, 0.25f, Envelope::Adsr(0.05f, 0.2f, 0.3f, 0.2f), Kind::HighPass, 6000.0f, 8000.0f, 0.7f,
                    81));
    return s.Finish("clipNewBonus");
}

std::shared_ptr<const AudioClip> MultipleLine() {
    Synth s(0.75f);
    AddArpeggio(s, 0.0f, 0.06f, {kC5, kE5, kG5, kC6}, 0.2f);
    return s.Finish("clipMultipleLine");
}

// A rising sweep that lands on a chime: energy gathering into a bonus.
void AddCharge(Synth& s, float length, float fromHz, float toHz, std::uint64_t seed) {
    s.Add(MakeTone(0.0f, length, fromHz, toHz, 0.5f, Envelope::Adsr(0.02f, 0.0f, 1.0f, 0.04f), Wave::Triangle));
    // The attack takes 80 percent of the sweep, so the noise swells until just before the chime.
    // Its band runs from twice the low pitch to three times the high one, 600 to 3600 Hz in
    // CreateBlaster.
    s.Add(MakeNoise(0.0f, length, 0.8f, Envelope::Adsr(length * 0.8f, 0.0f, 1.0f, 0.04f), Kind::BandPass, fromHz * 2.0f,
                    toHz * 3.0f, 3.0f, seed));
}

std::shared_ptr<const AudioClip> CreateBlaster() {
    Synth s(0.6f);
    AddCharge(s, 0.2f, 300.0f, 1200.0f, 91);
    // The chimes start 10 ms before the 0.2 s charge ends, which avoids a gap, and run to exactly
    // 0.6 s.
    s.AddChime(0.19f, kG5, 0.7f, 0.2f, 0.41f);
    s.AddChime(0.19f, kD6, 0.5f, 0.2f, 0.41f);
    return s.Finish("clipCreateBlaster");
}

std::shared_ptr<const AudioClip> CreateAreaBlaster() {
    Synth s(0.85f);
    AddCharge(s, 0.3f, 200.0f, 1000.0f, 101);
    for (float hz : {kC5, kG5, kC6, kE6}) s.AddChime(0.29f, hz, 0.45f, 0.3f, 0.56f);
    s.Add(MakeTone(0.29f, 0.5f, 130.0f, 65.0f, 0.5f, Envelope::Hit(0.003f, 0.1f)));
    return s.Finish("clipCreateAreaBlaster");
}

// The hat's magic: an upward glissando of sparkles.
std::shared_ptr<const AudioClip> CreateBonus() {
    Synth s(0.55f);
    AddArpeggio(s, 0.0f, 0.04f, {kG5, kB5, kD6, kG6}, 0.12f);
    Synth::Tone shimmer = MakeTone(0.0f, 0.5f, 1500.0f, 3000.0f, 0.15f, Envelope::Adsr(0.05f, 0.1f, 0.5f, 0.3f));
    shimmer.vibratoHz = 14.0f;
    shimmer.vibratoDepth = 0.02f;
    s.Add(shimmer);
    return s.Finish("clipCreateBonus");
}

// Something appears from nowhere: wavering whole-tone bells over a soft pad.
std::shared_ptr<const AudioClip> Mystery() {
    Synth s(1.0f);
    const float notes[] = {kC6, kD6, kE6, kFs6, kG6};
    float at = 0.0f;
    for (float hz : notes) {
        // The bells start 0.09 s apart and last to the end of the clip, so the notes pile up. The
        // steady chime on the same pitch sounds against the wavering bell.
        Synth::Tone bell = MakeTone(at, 1.0f - at, hz, hz, 0.35f, Envelope::Hit(0.004f, 0.22f));
        bell.vibratoHz = 6.0f;
        bell.vibratoDepth = 0.006f;
        s.Add(bell);
        s.AddChime(at, hz, 0.25f, 0.15f, 1.0f - at);
        at += 0.09f;
    }
    s.Add(MakeTone(0.0f, 1.0f, kC5, kC5, 0.25f, Envelope::Adsr(0.25f, 0.2f, 0.6f, 0.45f), Wave::Triangle));
    return s.Finish("clipMystery");
}

// A new rank: a quick fanfare arpeggio that settles on a held major chord.
std::shared_ptr<const AudioClip> BigBonus() {
    Synth s(1.2f);
    AddArpeggio(s, 0.0f, 0.07f, {kC5, kE5, kG5, kC6, kE6}, 0.18f);
    for (float hz : {kC5, kE5, kG5, kC6}) {
        // The pad enters at 0.35 s, where a sixth arpeggio note would fall after five steps of
        // 0.07 s, and its 0.85 s fill the rest of the clip.
        Synth::Tone pad =
            MakeTone(0.35f, 0.85f, hz, hz, 0.22f, Envelope::Adsr(0.04f, 0.25f, 0.6f, 0.4f), Wave::Triangle);
        pad.vibratoHz = 5.0f;
        pad.vibratoDepth = 0.004f;
        s.Add(pad);
    }
    s.AddChime(0.35f, kC7, 0.35f, 0.3f, 0.85f);
    return s.Finish("clipBigBonus");
}

// Gentle falling notes, soft enough not to scold.
void AddMotif(Synth& s, std::initializer_list<float> notes, float step, float last) {
    float at = 0.0f;
    std::size_t i = 0;
    for (float hz : notes) {
        const bool isLast = ++i == notes.size();
        // Earlier notes run 0.08 s into the next one for a joined line. The caller must size the
        // clip for (notes - 1) * step + last: 2 * 0.15 + 0.45 = 0.75 s in OutOfLine.
        const float length = isLast ? last : step + 0.08f;
        // The closing note sags by 1.5 percent in pitch, like a sigh.
        s.Add(MakeTone(at, length, hz, isLast ? hz * 0.985f : hz, 0.7f,
                       Envelope::Adsr(0.012f, 0.08f, 0.55f, length * 0.5f), Wave::Triangle));
        s.Add(MakeTone(at, length, hz * 2.0f, hz * 2.0f, 0.12f, Envelope::Hit(0.01f, 0.08f)));
        at += step;
    }
}

std::shared_ptr<const AudioClip> OutOfLine() {
    Synth s(0.75f);
    AddMotif(s, {kG5, kE5, kC5}, 0.15f, 0.45f);
    return s.Finish("clipOutOfLine", 0.75f);
}

std::shared_ptr<const AudioClip> GameOver() {
    Synth s(1.3f);
    AddMotif(s, {kE5, kD5, kC5, kF4}, 0.22f, 0.64f);
    return s.Finish("clipGameOver", 0.75f);
}

// A bird chirp: a fast pitch sweep with a flutter of vibrato.
void AddChirp(Synth& s, float at, float length, float fromHz, float toHz, float level) {
    // Decay and release scale with the length, so short and long chirps keep a similar shape; 0.01
    // s plus 70 percent of the length fits a chirp longer than about 0.034 s.
    Synth::Tone chirp =
        MakeTone(at, length, fromHz, toHz, level, Envelope::Adsr(0.01f, length * 0.3f, 0.6f, length * 0.4f));
    chirp.vibratoHz = 32.0f;
    chirp.vibratoDepth = 0.025f;
    s.Add(chirp);
}

// A short song: three rising chirps and a falling trill.
std::shared_ptr<const AudioClip> Bird1() {
    Synth s(0.9f);
    AddChirp(s, 0.0f, 0.09f, 3000.0f, 4300.0f, 0.8f);
    AddChirp(s, 0.14f, 0.09f, 3100.0f, 4500.0f, 0.9f);
    AddChirp(s, 0.28f, 0.1f, 3200.0f, 4700.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        // The trill starts after the third chirp has ended at 0.38 s. Its notes come 0.065 s
        // apart, each 120 Hz lower than the one before, and the sixth ends at 0.835 s.
        const float at = 0.46f + 0.065f * static_cast<float>(i);
        AddChirp(s, at, 0.05f, 4200.0f - 120.0f * static_cast<float>(i), 3400.0f - 120.0f * static_cast<float>(i),
                 0.6f);
    }
    return s.Finish("clipBird1", 0.6f);
}

// A second bird further off: slow two-note "tee-oo" calls, falling.
std::shared_ptr<const AudioClip> Bird2() {
    Synth s(1.3f);
    for (int i = 0; i < 3; ++i) {
        // Calls start 0.42 s apart and grow fainter, 1, 0.85 and 0.7; the last ends at 1.15 s.
        const float at = 0.42f * static_cast<float>(i);
        const float level = 1.0f - 0.15f * static_cast<float>(i);
        AddChirp(s, at, 0.12f, 4600.0f, 3900.0f, level);
        AddChirp(s, at + 0.15f, 0.16f, 3500.0f, 2700.0f, 0.8f * level);
    }
    return s.Finish("clipBird2", 0.55f);
}

// The names here become the map keys and the registered paths; the functions pass the same names
// to Finish, so rename both together. The table holds function pointers, so nothing is synthesized
// until make is called.
const SoundBank::Recipe kRecipes[] = {
    {"clipClick", Click},
    {"clipGameOver", GameOver},
    {"clipOutOfLine", OutOfLine},
    {"clipNewBonus", NewBonus},
    {"clipBird1", Bird1},
    {"clipBird2", Bird2},
    {"clipButton1", Button1},
    {"clipCreateAreaBlaster", CreateAreaBlaster},
    {"clipCreateBlaster", CreateBlaster},
    {"clipCreateBonus", CreateBonus},
    {"clipMultipleLine", MultipleLine},
    {"clipMystery", Mystery},
    {"clipWhosh", Whosh},
    {"clipWoodDrop", WoodDrop},
    {"clipWoodPlace1", WoodPlace1},
    {"clipWoodPlace2", WoodPlace2},
    {"clipWoodPlace3", WoodPlace3},
    {"clipCameraClick", CameraClick},
    {"clipUIDecline", UIDecline},
    {"clipBigBonus", BigBonus},
    {"clipTouch", Touch},
};

}  // namespace

SoundBank::ClipMap SoundBank::Synthesize() {
    ClipMap clips;
    for (const Recipe& recipe : kRecipes) clips.emplace(recipe.name, recipe.make());
    return clips;
}

std::span<const SoundBank::Recipe> SoundBank::Recipes() { return kRecipes; }

// Takes effect at the next call of Clips, unless baked assets are available, which go first.
void SoundBank::MakeLater() { makeLater_ = true; }

const SoundBank::ClipMap& SoundBank::Clips() {
    if (BakedAssets::available()) return BakedAssets::Clips();
    if (makeLater_) return LazySounds::Shared().Clips();
    // Made on first use: a few hundred milliseconds of work that every engine of a test run shares.
    static const ClipMap clips = Synthesize();
    // A function static is initialised once even if several threads arrive together, and it lives
    // to the end of the program, so the reference stays valid.
    return clips;
}

void SoundBank::Register(Resources& resources) {
    for (const auto& [name, clip] : Clips()) resources.RegisterClip(AssetPaths::Clip(name), clip);
}

}  // namespace zubo
