// Each panel of the play screen drawn by the GPU in a window: a scripted game opens it, the last
// frame is kept as a picture beside the test's temporary files, and a few pixels are checked:
// the panel's card, its main button's colour, the dimmed screen around it.
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/PngCodec.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"
#include "services/AdsControl.h"
#include "tests/app/StuckGameScript.h"
#include "tests/window/HiddenWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

struct Rgb {
    int r, g, b;
};

// What a probe expects of the colour it finds.
enum class Look { Card, Green, Orange, Grey, Dim, Bright, Dark };

// The ranges are loose and overlap on purpose of a yes or no answer: black passes both Dim and
// Dark, and a Card colour also passes Bright. A match therefore confirms the one look a probe asks
// for; it does not tell the looks apart.
bool Matches(Look look, Rgb c) {
    switch (look) {
        case Look::Card: return c.r > 200 && c.g > 180 && c.b > 140 && c.r >= c.b;  // the cream box
        case Look::Green: return c.g > c.r + 30 && c.g > c.b + 30;
        // Needs red over green and green over blue, so pure red (255, 0, 0) fails on its second
        // half.
        case Look::Orange: return c.r > c.g + 30 && c.g > c.b + 20;
        // The floor of 240 on the sum keeps near-black pixels, whose channels are also close
        // together, from passing as grey.
        case Look::Grey: return std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 25 && c.r + c.g + c.b > 240;
        case Look::Dim: return c.r + c.g + c.b < 200;  // the overlay over the game
        case Look::Bright: return c.r + c.g + c.b > 300;
        case Look::Dark: return c.r + c.g + c.b < 120;
    }
    return false;
}

const char* Name(Look look) {
    switch (look) {
        case Look::Card: return "card";
        case Look::Green: return "green";
        case Look::Orange: return "orange";
        case Look::Grey: return "grey";
        case Look::Dim: return "dim";
        case Look::Bright: return "bright";
        case Look::Dark: return "dark";
    }
    return "";
}

// A place in reference pixels (576 x 1024, origin at the screen centre) and what shows there.
struct Probe {
    // Y grows upwards here, so a negative y lies in the lower half of the screen.
    Vec2 reference;
    Look look;
};

struct PanelShot {
    const char* name;
    // Zero or more starts from the stuck game with that many hats; a negative number starts from
    // an empty script instead.
    int hats;
    bool videoReady;
    int adsCounter;
    Json steps;
    std::vector<Probe> probes;
    // Rows that leave out the last initializer get false.
    bool banner = false;
};

using testing::StuckGame;

class PanelScreenshot : public HiddenWindowFixture<::testing::TestWithParam<PanelShot>> {
protected:
    // Turns a centred, y-up reference point into a texel, whose rows run downwards. At 360 x 640
    // the scale is 0.625, so (-270, 480) becomes x = 180 - 168.75, cut to 11, and y = 320 - 300 =
    // 20.
    Rgb At(const Texture& t, Vec2 reference) const {
        // The canvas fits 576 x 1024 to the 360 x 640 window.
        const float scale = static_cast<float>(t.width) / 576.0f;
        const int x = std::clamp(static_cast<int>(t.width * 0.5f + reference.x * scale), 0, t.width - 1);
        const int y = std::clamp(static_cast<int>(t.height * 0.5f - reference.y * scale), 0, t.height - 1);
        const std::uint8_t* p = t.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
};

TEST_P(PanelScreenshot, ShowsThePanelOverTheDimmedGame) {
    const PanelShot& c = GetParam();
    Json script = c.hats >= 0 ? StuckGame(c.hats) : Json::object();
    // This and the steps below replace whatever the base script holds under those keys, so they
    // must be set after it is chosen.
    script["ads"] = {{"rewardReady", c.videoReady}};
    // Only this one preference is set, so others already in the script stay. A counter of 0 leaves
    // the key alone.
    if (c.adsCounter > 0) script["prefs"]["AdsCounter"] = c.adsCounter;
    script["steps"] = c.steps;
    const bool banner = c.banner;
    const Texture shot = PlayInWindow(script.dump(), [banner](Engine& engine) {
        if (!banner) return;
        if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowBanner();
        // The banner is asked for outside the script, so the engine needs some frames of its own
        // to bring it onto the screen.
        engine.StepFrames(3);
    });
    // Stops before the probes on a failed capture: with a width of 0, the clamp in At would get an
    // upper bound below its lower one.
    ASSERT_EQ(shot.width, 360);
    const std::vector<std::uint8_t> png = PngCodec::Encode(shot, false);
    // Written before the probes are checked, so a failing probe still leaves its picture to look
    // at. The temporary stream closes at the end of the statement.
    std::ofstream(::testing::TempDir() + "zubo_panel_" + c.name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    for (const Probe& p : c.probes) {
        const Rgb got = At(shot, p.reference);
        EXPECT_TRUE(Matches(p.look, got)) << Name(p.look) << " at " << p.reference.x << "," << p.reference.y << ": "
                                          << got.r << " " << got.g << " " << got.b;
    }
}

// The inner braces form a key and value pair, which the JSON library turns into an object with one
// member, not an array.
Json Wait(float s) { return Json{{"wait", s}}; }
Json Press(const char* op) { return Json{{"press", op}}; }

// The first three rows wait equally long and differ in hats and video: 3 hats give a green button
// at (-150, -195), no hats with a video ready give an orange one at the same place, and no hats
// without a video lead to the final result. Each row's name becomes both the test's name and part
// of its picture's file name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelScreenshot,
    ::testing::Values(PanelShot{"HatOffer",
                                3,
                                true,
                                0,
                                Json::array({Wait(3.5f)}),
                                {{{0, 40}, Look::Card}, {{-150, -195}, Look::Green}, {{-270, 480}, Look::Dim}}},
                      PanelShot{"VideoOffer",
                                0,
                                true,
                                0,
                                Json::array({Wait(3.5f)}),
                                {{{-200, 40}, Look::Card}, {{-150, -195}, Look::Orange}, {{-270, 480}, Look::Dim}}},
                      PanelShot{"FinalResult",
                                0,
                                false,
                                0,
                                Json::array({Wait(3.5f)}),
                                // No video ready: the video button is grey.
                                {{{-200, 320}, Look::Card},
                                 {{-150, 115}, Look::Green},
                                 {{-150, 15}, Look::Grey},
                                 {{-270, 480}, Look::Dim}}},
                      PanelShot{"Pause",
                                -1,
                                true,
                                0,
                                Json::array({Wait(1), Press("ButtonPause"), Wait(0.6f)}),
                                {{{-200, 105}, Look::Card}, {{-150, 170}, Look::Green}, {{-270, 480}, Look::Dim}}},
                      PanelShot{"HousePoster",
                                3,
                                true,
                                2,
                                Json::array({Wait(3.5f), Press("ButtonNoThanks"), Wait(2.5f)}),
                                {{{228, 456}, Look::Bright}}},
                      PanelShot{"RewardedVideo",
                                0,
                                true,
                                0,
                                Json::array({Wait(3.5f), Press("ButtonWatchAds"), Wait(2)}),
                                {{{-200, -472}, Look::Orange}, {{200, -472}, Look::Dark}}},
                      PanelShot{"Banner", -1, true, 0, Json::array({Wait(1)}), {{{-250, -490}, Look::Bright}}, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zubo
