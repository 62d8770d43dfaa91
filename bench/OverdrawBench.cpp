// What the frames of a three-wave clearing draw, headless at 540 x 960: quads, how many of them are
// blended, drawn opaque or skipped as hidden, and how many screens of pixels they cover. Each frame
// is also drawn by the software rasterizer with opaque drawing and skipping on and off: the bench
// prints both times and counts the frames whose pictures differ (there should be none).
//
// usage: overdraw_bench [--size WxH] [--runs N]
#include "app/HeadlessSession.h"
#include "app/TempFolder.h"
#include "bench/ThreeWavePlacement.h"
#include "platform/DrawList.h"
#include "platform/DrawListOcclusion.h"
#include "platform/Engine.h"
#include "platform/SoftwareRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;

// Defaults for a run without arguments; main overwrites them from the command line.
struct Options {
    int width = 540;
    int height = 960;
    int runs = 3;
};

// Each vector gains one entry per recorded frame, over all runs together: Count adds six of them
// and the presenter in Measure the two times. They therefore stay equally long, and the length of
// quads serves as the frame count.
struct Figures {
    std::vector<double> quads, blended, opaque, hidden, screens, screensDrawn, msBefore, msAfter;
    int differing = 0;
};

// Takes a copy, so sorting leaves the caller's frame order alone. With an even count it returns
// the upper of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The quad's area on the target, its corners' polygon cut to the target's bounding box.
double AreaOnTarget(const DrawVertex* v, Vec2 size) {
    double twice = 0;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = v[i].position, b = v[(i + 1) % 4].position;
        // Shoelace sum over the four corners, which gives twice the signed area. The sign depends
        // on the winding, hence the abs in the result.
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
    }
    // A quad with no width or no height has an empty box; returning here avoids a division by zero
    // below.
    const double box = static_cast<double>(maxX - minX) * (maxY - minY);
    if (box <= 0) return 0;
    // Clamping both edges makes a box wholly outside the target count as 0. A 100 x 100 quad from
    // x = -50 to 50, fully inside vertically, has twice = 20000, box = 10000 and inside = 5000, so
    // the result is 5000 pixels. For a turned quad crossing the edge this is an estimate, since it
    // scales the area by the box's visible share.
    const double inside = static_cast<double>(std::clamp(maxX, 0.0f, size.x) - std::clamp(minX, 0.0f, size.x)) *
                          (std::clamp(maxY, 0.0f, size.y) - std::clamp(minY, 0.0f, size.y));
    return std::abs(twice) * 0.5 * inside / box;
}

void Count(const DrawList& list, const DrawListOcclusion& occlusion, Figures& f) {
    double blended = 0, opaque = 0, screens = 0, drawn = 0;
    // Areas are divided by this, so 1.0 means one full target's worth of pixels.
    const double screen = static_cast<double>(list.targetSize().x) * list.targetSize().y;
    for (const DrawBatch& b : list.batches()) {
        if (b.stencil == StencilMode::WriteMask) continue;  // draws no colour
        for (std::uint32_t q = b.firstQuad; q < b.firstQuad + b.quadCount; ++q) {
            // Each quad owns four consecutive vertices, so quad q starts at vertex 4q.
            const double area = AreaOnTarget(&list.vertices()[q * 4u], list.targetSize()) / screen;
            screens += area;
            // The area is added to screens before this test and to drawn after it, so the gap
            // between the two is what skipping saves.
            if (occlusion.Hidden(q)) continue;
            drawn += area;
            (b.blend == BlendMode::Opaque ? opaque : blended) += 1;
        }
    }
    // This total includes the stencil mask quads the loop passes over, so blended, opaque and
    // hidden need not add up to it.
    f.quads.push_back(static_cast<double>(list.quadCount()));
    f.blended.push_back(blended);
    f.opaque.push_back(opaque);
    f.hidden.push_back(static_cast<double>(occlusion.hiddenCount()));
    f.screens.push_back(screens);
    f.screensDrawn.push_back(drawn);
}

double TimeMs(SoftwareRenderer& renderer, const DrawList& list, Texture& out) {
    const auto start = Clock::now();
    // The picture is kept for the comparison in Measure, and storing it is part of the time.
    out = renderer.RenderToTexture(list);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Measure(const Options& o, Figures& f) {
    TempFolder folder;
    const Vec2 size{static_cast<float>(o.width), static_cast<float>(o.height)};
    DrawList plain, optimised;
    // The baseline needs both switches: this list is built without opaque drawing, and its
    // renderer skips nothing. The other list and renderer keep their defaults.
    plain.SetOpaqueDrawing(false);
    SoftwareRenderer before, after;
    before.SetSkipHidden(false);
    DrawListOcclusion occlusion;
    bool recording = false;
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.screen = size;
    setup.presenter = [&](Engine& engine) {
        // Both lists are built from the same engine state within one presented frame, so their
        // pictures can be compared.
        engine.graphics().drawer().Build(engine, plain, size);
        engine.graphics().drawer().Build(engine, optimised, size);
        Texture a, b;
        const double msBefore = TimeMs(before, plain, a);
        const double msAfter = TimeMs(after, optimised, b);
        // Frames outside Play, such as those spent preparing the board, are drawn but leave no
        // figures.
        if (!recording) return;
        // Must run before Count, which asks it about each quad of this same list. It stands
        // outside both timings.
        occlusion.Find(optimised.targetSize(), optimised.vertices(), optimised.batches());
        Count(optimised, occlusion, f);
        f.msBefore.push_back(msBefore);
        f.msAfter.push_back(msAfter);
        // An exact comparison: a single differing value marks the whole frame.
        if (a.rgba != b.rgba) ++f.differing;
    };
    // The presenter holds references to the lists, renderers and flag above, so those are declared
    // before the session and outlive it.
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    long frames = 0;
    engine.StepFrames(3);
    // The result can be ignored, because Prepare waits for touch again and reports a timeout
    // itself.
    ThreeWavePlacement::WaitForTouch(engine, frames);
    for (int run = 0; run < o.runs; ++run) {
        if (!ThreeWavePlacement::Prepare(engine)) return false;
        recording = true;
        const long played = ThreeWavePlacement::Play(engine);
        recording = false;
        if (played < 0) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Arguments are read as name and value pairs. An unknown name, a size that does not parse as
    // two numbers, or a run count that is not above zero ends in the usage line and exit code 2.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height) == 2)
            continue;
        if (std::strcmp(argv[i], "--runs") == 0 && (o.runs = std::atoi(argv[i + 1])) > 0) continue;
        std::fprintf(stderr, "usage: overdraw_bench [--size WxH] [--runs N]\n");
        return 2;
    }
    Figures f;
    if (!Measure(o, f)) {
        std::fprintf(stderr, "overdraw_bench: the clearing did not play\n");
        return 1;
    }
    // Each row takes its own maximum, so the busiest figures may come from different frames.
    std::printf("overdraw_bench %dx%d, three-wave clearing, %zu frames (%d runs): median, busiest\n", o.width, o.height,
                f.quads.size(), o.runs);
    std::printf("  quads in the list          %7.0f %7.0f\n", Median(f.quads), Max(f.quads));
    std::printf("  quads drawn blended        %7.0f %7.0f\n", Median(f.blended), Max(f.blended));
    std::printf("  quads drawn opaque         %7.0f %7.0f\n", Median(f.opaque), Max(f.opaque));
    std::printf("  quads skipped as hidden    %7.0f %7.0f\n", Median(f.hidden), Max(f.hidden));
    std::printf("  screens covered, all quads %7.2f %7.2f\n", Median(f.screens), Max(f.screens));
    std::printf("  screens covered, drawn     %7.2f %7.2f\n", Median(f.screensDrawn), Max(f.screensDrawn));
    std::printf("  software frame, all blended and drawn  %6.2f ms %6.2f ms\n", Median(f.msBefore), Max(f.msBefore));
    std::printf("  software frame, opaque and skipping    %6.2f ms %6.2f ms\n", Median(f.msAfter), Max(f.msAfter));
    std::printf("  frames whose pictures differ: %d\n", f.differing);
    // A differing picture fails the run, so a script can use the bench as a check.
    return f.differing == 0 ? 0 : 1;
}
