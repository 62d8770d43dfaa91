// Cost of one software-rendered frame. A stress: a 576x1024 target with 300 textured 100x100 px
// quads, about five screens of cover, more than a real frame draws; milliseconds per frame for quads
// drawn texel for texel, scaled and rotated. And the real thing: the play scene's draw lists of a
// three-wave clearing with its particles at 540x960, each frame's list drawn as the game draws it.
// Prints the figures; nothing is asserted.
#include "app/HeadlessSession.h"
#include "app/TempFolder.h"
#include "bench/ThreeWavePlacement.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/SoftwareRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace zubo;

constexpr float kWidth = 576.0f;
constexpr float kHeight = 1024.0f;
constexpr int kQuads = 300;
constexpr float kSide = 100.0f;
// Warm-up frames are drawn ahead of the timer, so what only the first draws cost stays out of the
// mean.
constexpr int kWarmUpFrames = 3;
constexpr int kMeasuredFrames = 30;

// A soft disc with a colour ramp, so the blending sees every alpha.
Texture MakeSprite(int size) {
    Texture t(size, size);
    const float centre = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre) / centre;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / centre;
            // The distance is 1 at the rim and about 1.4 in the corners, where fmax holds alpha at
            // 0 instead of letting it go negative.
            const float alpha = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = t.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / size);
            p[1] = static_cast<std::uint8_t>(y * 255 / size);
            p[2] = 160;
            // Doubling before the clamp leaves the inner half of the radius opaque: at distance
            // 0.75 alpha is 0.25, doubled 0.5, stored as 128.
            p[3] = static_cast<std::uint8_t>(std::lround(std::fmin(1.0f, alpha * 2.0f) * 255.0f));
        }
    }
    return t;
}

// `right` and `up` are half sides at a right angle, so any angle gives a square of side kSide. At
// angle 0 they are (50, 0) and (0, 50), and the corners follow one another round the edge.
DrawList::Quad MakeQuad(Vec2 centre, float angle, std::uint32_t tint) {
    const float c = std::cos(angle) * kSide * 0.5f;
    const float s = std::sin(angle) * kSide * 0.5f;
    const Vec2 right{c, s};
    const Vec2 up{-s, c};
    DrawList::Quad q;
    q[0] = {centre - right - up, {0.0f, 1.0f}, tint};
    q[1] = {centre + right - up, {1.0f, 1.0f}, tint};
    q[2] = {centre + right + up, {1.0f, 0.0f}, tint};
    q[3] = {centre - right + up, {0.0f, 0.0f}, tint};
    return q;
}

// Spread over the target in a fixed pattern; `offset` moves corners off the pixel grid.
void Fill(DrawList& list, const Texture& sprite, float angle, float offset) {
    list.Reset({kWidth, kHeight}, Color{0.1f, 0.12f, 0.2f, 1.0f});
    for (int i = 0; i < kQuads; ++i) {
        // The moduli are the target size less one side plus one, 477 and 925, so an unturned quad
        // without offset stays inside the target: i = 5 gives x = 50 + 485 % 477 = 58 and y = 50 +
        // 965 % 925 = 90.
        const float x = 50.0f + static_cast<float>((i * 97) % 477) + offset;
        const float y = 50.0f + static_cast<float>((i * 193) % 925) + offset;
        // Tinted indices are even and additive ones end in 9, so no quad is both: 75 are tinted
        // and 30 are additive.
        const std::uint32_t tint = (i % 4 == 0) ? 0xc0ffe0ffu : 0xffffffffu;
        list.AddQuad(&sprite, MakeQuad({x, y}, angle * static_cast<float>(i % 7), tint), StencilMode::Off,
                     (i % 10 == 9) ? BlendMode::Additive : BlendMode::Alpha);
    }
}

double MillisecondsPerFrame(SoftwareRenderer& renderer, const DrawList& list) {
    for (int i = 0; i < kWarmUpFrames; ++i) renderer.RenderToTexture(list);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) renderer.RenderToTexture(list);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kMeasuredFrames;
}

// Takes the samples by value, so sorting leaves the caller's frame order alone. `p` must lie in 0
// to 1, or the index leaves the vector.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 before the cast rounds to the nearest sample: ten samples at p = 0.5 give 4.5 +
    // 0.5 = 5, the upper of the two middle ones, and p = 1 gives the largest.
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// The area the list's quads cover, in screens: what a rasterizer that draws every quad fills.
double Screens(const DrawList& list) {
    const auto& v = list.vertices();
    double area = 0;
    // Testing q + 3 against the size skips an incomplete last quad and copes with an empty list,
    // where size - 3 would wrap round.
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        double twice = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec2 a = v[q + i].position;
            const Vec2 b = v[q + (i + 1) % 4].position;
            // Shoelace formula: the cross products round the four corners add up to twice the
            // area, 20000 for a 100x100 quad. The sign depends on the winding, hence the fabs
            // below.
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        area += std::fabs(twice) * 0.5;
    }
    const Vec2 size = list.targetSize();
    return area / (static_cast<double>(size.x) * size.y);
}

void BenchClearing() {
    constexpr int kClearings = 3;
    const Vec2 kScreen{540.0f, 960.0f};
    TempFolder folder;
    SoftwareRenderer renderer;
    DrawList list;
    std::vector<double> ms, quads, screens;
    bool recording = false;
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.screen = kScreen;
    // The callback holds these locals by reference, so they are declared before the session and
    // outlive it.
    setup.presenter = [&](Engine& engine) {
        if (!recording) return;
        // The list is built before the clock starts, so the figure is the cost of rendering alone.
        engine.graphics().drawer().Build(engine, list, kScreen);
        const auto start = std::chrono::steady_clock::now();
        renderer.RenderToTexture(list);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        quads.push_back(static_cast<double>(list.quadCount()));
        screens.push_back(Screens(list));
    };
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    long frames = 0;
    engine.StepFrames(3);
    // A step that fails here or in the loop leaves the function before the printf, so no clearing
    // figures appear.
    if (!ThreeWavePlacement::WaitForTouch(engine, frames)) return;
    for (int run = 0; run <= kClearings; ++run) {
        if (!ThreeWavePlacement::Prepare(engine)) return;
        // Recording is on only during Play, which keeps the frames of Prepare out of the samples.
        // Run 0 is played unrecorded, leaving kClearings recorded runs.
        recording = run > 0;  // the first one uploads the pictures
        const bool played = ThreeWavePlacement::Play(engine) >= 0;
        recording = false;
        if (!played) return;
    }
    std::printf(
        "three-wave clearing, the play scene's own frames at %.0fx%.0f (%zu frames): median %.2f ms, p95 %.2f ms, "
        "busiest %.2f ms per frame; quads median %.0f, most %.0f; cover median %.2f screens, most %.2f\n",
        kScreen.x, kScreen.y, ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.95), Percentile(ms, 1.0),
        Percentile(quads, 0.5), Percentile(quads, 1.0), Percentile(screens, 0.5), Percentile(screens, 1.0));
}

}  // namespace

int main() {
    SoftwareRenderer renderer;
    DrawList list;
    // As large as kSide, so an unturned quad shows one texel per pixel; the 128 px sprite is
    // squeezed to 1.28 texels per pixel.
    const Texture exact = MakeSprite(100);
    const Texture larger = MakeSprite(128);
    struct Case {
        const char* name;
        const Texture* sprite;
        // The angle step in radians: Fill multiplies it by i % 7, so 0.4 turns the quads by 0 to
        // 2.4.
        float angle;
        float offset;
    };
    const Case cases[] = {
        {"texel for texel, on the pixel grid", &exact, 0.0f, 0.0f},
        {"128 px texture scaled, off the grid", &larger, 0.0f, 0.3f},
        {"rotated, six angles in seven", &larger, 0.4f, 0.3f},
    };
    std::printf("stress: %d quads of %.0fx%.0f px on %.0fx%.0f (%.1f screens of cover)\n", kQuads, kSide, kSide, kWidth,
                kHeight, kQuads * kSide * kSide / (kWidth * kHeight));
    for (const Case& c : cases) {
        // Filling happens outside the timed loop; the renderer then draws the same finished list
        // in every frame of the case.
        Fill(list, *c.sprite, c.angle, c.offset);
        std::printf("  %-40s %7.2f ms per frame\n", c.name, MillisecondsPerFrame(renderer, list));
    }
    BenchClearing();
    return 0;
}
