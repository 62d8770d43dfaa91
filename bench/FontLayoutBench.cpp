// Cost of laying out text whose glyphs are already in the atlas, as every visible text is laid out
// again each frame: a 10-character Latin label, a Japanese one, and a frame's worth of 20 labels.
// Also the cost of a glyph's first rasterization. Prints nanoseconds per call.
#include "bench/AllocationCounter.h"
#include "platform/FontAtlas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 15;
constexpr int kCallsPerRound = 20000;

struct Figure {
    double nanosPerCall = 0;  // median of the rounds
    double allocationsPerCall = 0;
};

Figure Measure(FontAtlas& fonts, const std::vector<std::string>& texts, float size) {
    TextBlock block;
    for (const std::string& t : texts) fonts.Layout(t, size, false, 1.0f, TextAlignment::Center, block);
    std::vector<double> rounds;
    const long before = AllocationCounter::count();
    for (int r = 0; r < kRounds; ++r) {
        const auto begin = Clock::now();
        for (int i = 0; i < kCallsPerRound; ++i)
            fonts.Layout(texts[static_cast<std::size_t>(i) % texts.size()], size, false, 1.0f, TextAlignment::Center,
                         block);
        rounds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - begin).count() / kCallsPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    const double calls = static_cast<double>(kRounds) * kCallsPerRound;
    return {rounds[rounds.size() / 2], static_cast<double>(AllocationCounter::count() - before) / calls};
}

double FirstRasterizationMicros(FontAtlas& fonts, float size) {
    // Each kanji once, at a size nothing was laid out at before.
    std::vector<std::string> kanji;
    for (const char* k : {"最", "高", "時", "停", "止", "得", "点", "遊", "戯", "終"}) kanji.emplace_back(k);
    TextBlock block;
    const auto begin = Clock::now();
    for (const std::string& k : kanji) fonts.Layout(k, size, true, 1.0f, TextAlignment::Left, block);
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / static_cast<double>(kanji.size());
}

}  // namespace

int main() {
    FontAtlas fonts;
    if (!fonts.Load()) {
        std::printf("font_bench: no font installed\n");
        return 1;
    }
    const Figure latin = Measure(fonts, {"Score 1234"}, 32.0f);
    const Figure japanese = Measure(fonts, {"ゲームオーバー"}, 32.0f);
    const std::vector<std::string> frame = {
        "00012", "Best", "00345",   "Score", "Pause", "Resume", "Restart", "Home",     "Sound", "Music",
        "x2",    "+10",  "Level 3", "Hint",  "Undo",  "OK",     "Cancel",  "一時停止", "最高",  "Game Over",
    };
    const Figure mixed = Measure(fonts, frame, 40.0f);
    const double frameMicros = mixed.nanosPerCall * static_cast<double>(frame.size()) / 1000.0;
    std::printf(
        "font_bench: 10-char Latin label %.0f ns per layout (%.2f allocations), 7-char Japanese %.0f ns, "
        "a frame of %zu labels %.1f us (%.2f allocations per label); first rasterization of a 96 px kanji "
        "%.0f us\n",
        latin.nanosPerCall, latin.allocationsPerCall, japanese.nanosPerCall, frame.size(), frameMicros,
        mixed.allocationsPerCall, FirstRasterizationMicros(fonts, 96.0f));
    return 0;
}
