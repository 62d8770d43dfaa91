// The bonus, gift, magic-hat and sharing panels drawn by the GPU in a real window over a game:
// each shows its box, its pictures and its buttons where the layout puts them, over the dimmed
// play screen. With ZUBO_SCREENSHOT_DIR set the shots are also written there to be looked at.
#include "app/HeadlessSession.h"
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "board/Cell.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PngCodec.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"
#include "screens/CanvasBonus.h"
#include "screens/CanvasBuyMagicHat.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasShareSocial.h"
#include "screens/CanvasSocialGift.h"
#include "services/LocalizationManager.h"
#include "session/GameController.h"
#include "session/Turn.h"
#include "shapes/Shape.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/SpawnManager.h"
#include "tests/window/HiddenWindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace zubo {
namespace {

struct Rgb {
    int r, g, b;
};

// Runs a real game session whose frames go to the hidden window. A test opens a panel through the
// display, advances the engine so the panel can appear, takes a Shot and probes single pixels of
// it with At or Pixel.
class PanelScreenshots : public HiddenWindowFixture<> {
protected:
    void SetUp() override {
        HiddenWindowFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // null window would be used below.
        if (HasFatalFailure()) return;
        HeadlessSession::Setup setup;
        // The session takes the framebuffer's size, so positions worked out from its layout match
        // pixels of the captured picture.
        setup.screen = window->framebufferSize();
        setup.dataFolder = folder.path();
        setup.seed = 3;
        setup.presenter = [this](Engine& engine) { Present(engine); };
        session = std::make_unique<HeadlessSession>(setup);
        // The game is under way and the player may act.
        for (int i = 0; i < 240; ++i) {
            const GameController* gc = SceneLookup::Find<GameController>(engine());
            // Stops as soon as the turn accepts input; the controller and its turn are both
            // checked because either may still be null. The wait is bounded at 240 steps.
            if (gc && gc->turn && gc->turn->AcceptsInput()) break;
            engine().Step();
        }
    }
    void TearDown() override {
        // Present made the fixture's renderer the backend, so it is detached while the engine
        // still exists. There is no session when SetUp stopped early.
        if (session) engine().graphics().SetBackend(nullptr);
        session.reset();
    }

    Engine& engine() { return session->engine(); }
    CanvasMainGame& hud() { return *PlayScene::Display(engine()); }
    GameObject* Open(const char* path) { return hud().OpenPanel(path); }

    // Captures the current screen without advancing the game, so the caller decides the moment by
    // advancing the engine first. The name is used only for the PNG file.
    Texture Shot(const std::string& name) {
        Texture shot = engine().graphics().CaptureScreen();
        if (const char* out = std::getenv("ZUBO_SCREENSHOT_DIR")) {
            const auto png = PngCodec::Encode(shot, false);
            std::ofstream(std::string(out) + "/" + name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        return shot;
    }
    // The colour at a point of the 576 x 1024 layout, (0, 0) at the screen's centre.
    Rgb At(const Texture& t, Vec2 layout) {
        // The Canvas is found on the parent of the display's own object.
        const Canvas* canvas = hud().gameObject().parent()->GetComponent<Canvas>();
        const Vec2 screen = canvas->CanvasToScreen(layout);
        const int x = std::clamp(static_cast<int>(screen.x), 0, t.width - 1);
        // Screen y grows upwards while texture rows count down from the top: in a picture 640
        // high, y 0 reads row 639 and y 639 reads row 0. The clamp makes a point outside the
        // picture read the nearest edge pixel.
        const int y = std::clamp(t.height - 1 - static_cast<int>(screen.y), 0, t.height - 1);
        const std::uint8_t* p = t.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // Like At, but for a point already in screen pixels, such as one the camera has projected.
    static Rgb Pixel(const Texture& t, Vec2 screen) {
        const int x = std::clamp(static_cast<int>(screen.x), 0, t.width - 1);
        const int y = std::clamp(t.height - 1 - static_cast<int>(screen.y), 0, t.height - 1);
        const std::uint8_t* p = t.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // Blue has the higher limit, so a dark navy still counts as dim.
    static bool Dim(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
    // The limits fall from red to blue, so a warm cream passes as well as white.
    static bool Light(Rgb c) { return c.r > 190 && c.g > 170 && c.b > 130; }
    static std::string Show(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    // Declared before the session, so it is destroyed after it and the data folder outlasts the
    // game that uses it.
    TempFolder folder;
    std::unique_ptr<HeadlessSession> session;
};

TEST_F(PanelScreenshots, TheMagicHatPanelExplainsTheHatWithItsButtons) {
    ASSERT_NE(Open(CanvasBuyMagicHat::kTemplatePath), nullptr);
    engine().AdvanceSeconds(0.6f);
    const Texture t = Shot("magic_hat");
    EXPECT_TRUE(Dim(At(t, {-270, 490}))) << Show(At(t, {-270, 490}));
    EXPECT_TRUE(Light(At(t, {-200, 40}))) << "the box " << Show(At(t, {-200, 40}));
    // The colour checks compare channels with each other instead of with exact values, which
    // leaves room for shading: green must beat red by more than 30 here.
    const Rgb ok = At(t, {-20, -240});
    EXPECT_GT(ok.g, ok.r + 30) << "a green OK " << Show(ok);
    const Rgb header = At(t, {-150, 290});
    EXPECT_GT(header.r, header.g + 80) << "a red ribbon " << Show(header);
    const Rgb help = At(t, {-150, -265});
    EXPECT_GT(help.b, help.r + 60) << "a blue help button " << Show(help);
}

TEST_F(PanelScreenshots, InJapaneseTheHatPanelsMessageIsDrawnInItsWell) {
    ASSERT_TRUE(LocalizationManager::instance);
    // The language is switched before the panel opens, so the panel is created with the Japanese
    // texts already loaded.
    LocalizationManager::instance->LoadLocalizedText("localization_jp");
    ASSERT_NE(Open(CanvasBuyMagicHat::kTemplatePath), nullptr);
    engine().AdvanceSeconds(0.6f);
    const Texture t = Shot("magic_hat_jp");
    // Dark ink on the light well: the glyphs of five lines, and none beside the well.
    int ink = 0;
    // Every second layout unit is sampled: 80 rows of 190 points, 15200 in all.
    for (float y = -140; y < 20; y += 2)
        for (float x = -190; x < 190; x += 2) {
            const Rgb c = At(t, {x, y});
            if (c.r < 140 && c.g < 120) ++ink;
        }
    EXPECT_GT(ink, 300);
    // The upper limit is a third of the samples, 5066, so a well painted dark all over fails.
    EXPECT_LT(ink, 190 * 80 / 3) << "glyphs, not a filled box";
}

TEST_F(PanelScreenshots, TheDisplaysSparklesBurstAroundTheBestScore) {
    const Texture before = Shot("hud_before");
    hud().CreateParticleBeatBestScore();
    engine().AdvanceSeconds(0.25f);
    const Texture t = Shot("hud_sparkles");
    // Bright sparks and stars around the label, where there was only the dark top of the screen.
    int lit = 0, litBefore = 0;
    // The same 40 rows of 167 points are read from both pictures, so anything bright that was
    // there before is counted on both sides and cannot pass for sparks.
    for (float y = 380; y < 500; y += 3)
        for (float x = -250; x < 250; x += 3) {
            const Rgb c = At(t, {x, y}), b = At(before, {x, y});
            lit += c.r > 200 && c.g > 170 ? 1 : 0;
            litBefore += b.r > 200 && b.g > 170 ? 1 : 0;
        }
    EXPECT_GT(lit, litBefore + 20) << lit << " lit, " << litBefore << " before";
}

// A shape held over the hat button is drawn over the display, so the player sees what a drop there
// would change; the finger is then on the button and the shape above it.
TEST_F(PanelScreenshots, AShapeHeldOverTheHatButtonIsDrawnOverTheDisplay) {
    const Texture before = Shot("hat_button");
    const GameController* gc = SceneLookup::Find<GameController>(engine());
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    const Shape* shape = trays ? trays->ShapeOfTray(0) : nullptr;
    ASSERT_NE(shape, nullptr);
    const Camera* camera = Camera::Main();
    const Vec3 button = hud().MagicHatButtonWorld();
    const Vec3 from = shape->transform().position();
    // The finger's goal is kLift below the button, so that a shape carried kLift above the finger
    // arrives on the button itself.
    const Vec3 to = button - Vec3{0, ShapeBehavior::kLift, 0};
    // Input is only queued here; the Step that follows lets the game take the press before the
    // first move.
    engine().input().QueuePointerDown(camera->WorldToScreenPoint(from));
    engine().Step();
    for (int i = 1; i <= 20; ++i) {
        // The drag goes in twenty equal parts with a step after each: i = 10 is halfway, and i =
        // 20 lands exactly on the goal. No pointer-up is queued, so the shape stays held for the
        // shot.
        engine().input().QueuePointerMove(
            camera->WorldToScreenPoint(from + (to - from) * (static_cast<float>(i) / 20)));
        engine().Step();
    }
    engine().AdvanceSeconds(0.3f);
    const Texture held = Shot("held_over_hat_button");
    // The face of the cell nearest the button, clear of its number, shows the cell where the button was.
    const Cell* over = nullptr;
    // Picks the cell whose centre is nearest the button, ignoring depth and skipping empty
    // references.
    for (const Ref<Cell>& cell : shape->cells)
        if (cell && (!over || Vec2::Distance(cell->transform().position().xy(), button.xy()) <
                                  Vec2::Distance(over->transform().position().xy(), button.xy())))
            over = cell.get();
    ASSERT_NE(over, nullptr);
    const Vec2 face = camera->WorldToScreenPoint(over->transform().position() + Vec3{-0.35f, 0.35f, 0});
    // Keeps the comparison meaningful: the probed pixel must lie within 48 pixels of the button's
    // centre, where the earlier shot shows the button.
    EXPECT_LT(Vec2::Distance(face, camera->WorldToScreenPoint(button)), 48.0f) << "on the button's picture";
    const Rgb was = Pixel(before, face);
    const Rgb now = Pixel(held, face);
    // Adds up the change in all three channels: from 100,120,160 to 180,130,80 it is 80 + 10 + 80
    // = 170, which passes.
    EXPECT_GT(std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b), 120)
        << Show(was) << " then " << Show(now);
    EXPECT_GT(now.r, now.b + 40) << "a wooden cell " << Show(now);
}

TEST_F(PanelScreenshots, TheGiftPanelShowsItsPresentAndItsCollectButton) {
    GameObject* gift = Open(CanvasSocialGift::kTemplatePath);
    ASSERT_NE(gift, nullptr);
    // The value is set before the engine advances, so the frames that are captured already have
    // it.
    gift->GetComponent<CanvasSocialGift>()->giftValue = 3;
    engine().AdvanceSeconds(0.6f);
    const Texture t = Shot("social_gift");
    EXPECT_TRUE(Dim(At(t, {270, -490}))) << Show(At(t, {270, -490}));
    EXPECT_TRUE(Light(At(t, {-200, -20}))) << "the box " << Show(At(t, {-200, -20}));
    const Rgb collect = At(t, {-90, -222});
    EXPECT_GT(collect.r, collect.b + 60) << "an orange button " << Show(collect);
    const Rgb header = At(t, {-140, 250});
    EXPECT_GT(header.r, header.b + 60) << "a red ribbon " << Show(header);
    const Rgb present = At(t, {-50, 60});
    EXPECT_GT(present.r, present.b + 60) << "the present " << Show(present);
}

TEST_F(PanelScreenshots, TheBonusPanelShowsTheHatInTheMiddleThenItsFlight) {
    // The corner as the game shows it without a panel: the night background there is dark already.
    const Rgb undimmed = At(Shot("bonus_before"), {-260, -480});
    // The display starts this panel itself, so there is no Open call. The shots follow at about 1,
    // 1.75, 2.45 and 4.95 seconds after it.
    hud().PlayEffect1000Score();
    engine().AdvanceSeconds(1.0f);
    const Texture t = Shot("bonus");
    EXPECT_TRUE(Dim(At(t, {-260, -480}))) << Show(At(t, {-260, -480}));
    // The light behind the hat shines gold around it; the hat is in the middle, the badge over it.
    const Rgb light = At(t, {0, -150});
    EXPECT_GT(light.r, light.b + 40) << Show(light);
    const Rgb hat = At(t, {0, 20});
    EXPECT_TRUE(hat.b > hat.g + 20 && hat.r < 150) << "the hat's purple " << Show(hat);
    const Rgb badge = At(t, {-100, 125});
    EXPECT_GT(badge.r, badge.g + 80) << "the red badge " << Show(badge);
    engine().AdvanceSeconds(0.75f);
    // This shot and the next are taken just for the picture folder; no pixel of them is checked.
    Shot("bonus_flight");
    engine().AdvanceSeconds(0.7f);
    Shot("bonus_pop");
    engine().AdvanceSeconds(2.5f);
    const Texture after = Shot("bonus_after");
    const Rgb corner = At(after, {-260, -480});
    // Being dark would prove nothing in this corner, so each channel must return to within 5 of
    // its value before the panel.
    EXPECT_TRUE(std::abs(corner.r - undimmed.r) < 6 && std::abs(corner.g - undimmed.g) < 6 &&
                std::abs(corner.b - undimmed.b) < 6)
        << "gone again " << Show(corner) << " against " << Show(undimmed);
}

TEST_F(PanelScreenshots, TheShareCardShowsTheBoardTheScoreAndTheMedal) {
    GameObject* share = Open(CanvasShareSocial::kTemplatePath);
    ASSERT_NE(share, nullptr);
    CanvasShareSocial& panel = *share->GetComponent<CanvasShareSocial>();
    // The card is filled before any time passes, so its contents are in place when the flash is
    // captured.
    panel.Fill(hud().BoardPicture(), "1234", nullptr);
    engine().AdvanceSeconds(0.05f);
    const Texture flash = Shot("share_flash");
    // At 0.05 seconds the corner must be nearly white, above 600 of a possible 765; by 0.65
    // seconds the same region has to be dim.
    const Rgb white = At(flash, {-250, 450});
    EXPECT_GT(white.r + white.g + white.b, 600) << "the flash " << Show(white);
    engine().AdvanceSeconds(0.6f);
    const Texture t = Shot("share_card");
    EXPECT_TRUE(Dim(At(t, {-275, 480}))) << Show(At(t, {-275, 480}));
    const Rgb card = At(t, {-180, -300});
    EXPECT_GT(card.b, card.r + 30) << "the card's blue " << Show(card);
    const Rgb frame = At(t, {-226, 0});
    EXPECT_GT(frame.r, frame.b + 60) << "its gold frame " << Show(frame);
    const Rgb medal = At(t, {-130, -225});
    EXPECT_GT(medal.r + medal.g + medal.b, 420) << "the medal " << Show(medal);
}

}  // namespace
}  // namespace zubo
