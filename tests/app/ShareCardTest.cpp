// The sharing panel: the card's capture is sized for the screen like the layout, the sequence
// runs by itself from the flash to the reward, the file holds the card, and every share rewards.
#include "SessionFixture.h"

#include "platform/Image.h"
#include "platform/PngCodec.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "screens/CanvasShareSocial.h"
#include "screens/CanvasSocialGift.h"
#include "services/AdsControl.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/SimulatedAdsClient.h"
#include "session/MagicHatManager.h"

namespace zubo::test {
namespace {

struct FactorCase {
    Vec2 screen;
    float factor;
};

TEST(ShareCaptureFactor, TheLimitingSideOfTheScreenGivesPixelsPerLayoutUnit) {
    const FactorCase cases[] = {
        {{1080, 2340}, 1.875f},  // a tall phone: the width rule
        {{1536, 2048}, 2.0f},    // a tablet: the height rule
        {{1080, 1920}, 1.875f},  // the reference shape: both rules agree
        {{576, 1024}, 1.0f},
        {{2048, 1024}, 1.0f},    // landscape: the height
    };
    for (const FactorCase& c : cases)
        EXPECT_FLOAT_EQ(CanvasShareSocial::CaptureFactor(c.screen), c.factor) << c.screen.x << " x " << c.screen.y;
}

struct RectCase {
    Vec2 screen, card, centre;
    CanvasShareSocial::PixelRect rect;
};

TEST(ShareCaptureRect, CoversTheCardAroundItsCentreInWholePixels) {
    const RectCase cases[] = {
        // 1.875 x 690 = 1293.75, cut to 1293; the halves are integer halves.
        {{1080, 1920}, {480, 690}, {540, 960}, {90, 314, 900, 1293}},
        {{1536, 2048}, {480, 690}, {768, 1024}, {288, 334, 960, 1380}},
        // Layout sizes are rounded first, halves to the even neighbour.
        {{576, 1024}, {480.5f, 689.5f}, {288, 512}, {48, 167, 480, 690}},
        {{576, 1024}, {481.5f, 690.4f}, {288, 512}, {47, 167, 482, 690}},
    };
    for (const RectCase& c : cases) {
        const CanvasShareSocial::PixelRect r = CanvasShareSocial::CaptureRect(c.screen, c.card, c.centre);
        EXPECT_EQ(r, c.rect) << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
}

class ShareSession : public PlaySession {
protected:
    template <class T>
    T* Live() {
        std::vector<T*> found = engine().FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    SimulatedAdsClient& Ads() { return static_cast<SimulatedAdsClient&>(AdsControl::Instance()->client()); }
    // What the final panel does when the player shares: the card gets the board, the score and the medal.
    CanvasShareSocial* OpenShare() {
        GameObject* panel = hud().OpenPanel(CanvasShareSocial::kTemplatePath);
        if (panel == nullptr) return nullptr;
        CanvasShareSocial* share = panel->GetComponent<CanvasShareSocial>();
        share->Fill(hud().textImg->sprite(), "1234", nullptr);
        return share;
    }
    std::string ShotPath() { return folder.path() + "/cache/" + CanvasShareSocial::kFileName; }
};

TEST_F(ShareSession, FlashesCapturesTheCardThenRewardsAndEndsWhenTheGiftCloses) {
    beforeStart = [](Engine& e) { e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 1); };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    Ads().ShowBanner();
    std::remove(ShotPath().c_str());
    CanvasShareSocial* share = OpenShare();
    ASSERT_NE(share, nullptr);
    engine().Step();
    EXPECT_EQ(CanvasShareSocial::instance.get(), share);
    EXPECT_FALSE(share->panelMain->activeSelf()) << "the card waits for the flash";
    EXPECT_TRUE(Ads().bannerVisible);

    // The flash ends, the card shows and is captured at the end of that frame.
    ASSERT_TRUE(StepUntil([&] { return !share->filePath.empty(); }, 40));
    EXPECT_TRUE(share->panelMain->activeSelf());
    EXPECT_EQ(share->filePath, ShotPath());
    EXPECT_FALSE(Ads().bannerVisible);
    const Texture screen = engine().graphics().CaptureScreen();
    std::optional<std::vector<std::uint8_t>> bytes = engine().files().ReadBytes(ShotPath());
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GT(bytes->size(), 26u);
    EXPECT_EQ((*bytes)[25], 2) << "24-bit RGB, no alpha";
    std::optional<Texture> png = PngCodec::Decode(*bytes);
    ASSERT_TRUE(png.has_value());
    // 1080 x 1920: 1.875 pixels a layout unit.
    const CanvasShareSocial::PixelRect r = CanvasShareSocial::CaptureRect({1080, 1920}, CanvasShareSocial::kCardSize, {540, 960});
    ASSERT_EQ(png->width, r.width);
    ASSERT_EQ(png->height, r.height);
    // The file is the screen's rectangle of the card, pixel for pixel.
    for (Vec2 at : {Vec2{10, 10}, Vec2{450, 650}, Vec2{880, 1280}, Vec2{300, 900}}) {
        const std::uint8_t* from = screen.Pixel(r.x + static_cast<int>(at.x), screen.height - 1 - (r.y + static_cast<int>(at.y)));
        const std::uint8_t* to = png->Pixel(static_cast<int>(at.x), png->height - 1 - static_cast<int>(at.y));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(from[k], to[k], 1) << at.x << "," << at.y;
    }

    // 0.4 s to the share, 0.2 s to the slide, 0.3 s of slide: then the reward.
    RunFor(0.5f);
    EXPECT_TRUE(Logged("share_fb_gameover"));
    EXPECT_EQ(Live<CanvasSocialGift>(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Live<CanvasSocialGift>() != nullptr; }, 40));
    CanvasSocialGift* gift = Live<CanvasSocialGift>();
    EXPECT_EQ(gift->giftValue, FirebaseRemoteConfig::shareSocialReward);
    engine().Step();
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), 1 + FirebaseRemoteConfig::shareSocialReward);
    ASSERT_EQ(CanvasShareSocial::instance.get(), share) << "kept below the screen until the gift closes";
    EXPECT_LT(share->panelMain->transform().position().y, 0);

    gift->HidePanelMain();
    RunFor(0.4f);
    EXPECT_EQ(Live<CanvasSocialGift>(), nullptr);
    EXPECT_EQ(CanvasShareSocial::instance.get(), nullptr);
    EXPECT_TRUE(Ads().bannerVisible);
}

TEST_F(ShareSession, AnOpenerThatHandsNothingGetsTheEndedGamesBoardAndScore) {
    beforeStart = [](Engine& e) {
        // Pairs that fit nowhere on fives: the game ends as it starts, with 40 points.
        StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)}, FilledBoard(5, {{0, 0, -1}}), 40, 4);
    };
    Launch();
    ASSERT_TRUE(StepUntil([this] { return hud().snapshotSide > 0; }, 120));
    GameObject* panel = hud().OpenPanel(CanvasShareSocial::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    engine().Step();
    CanvasShareSocial& share = *panel->GetComponent<CanvasShareSocial>();
    EXPECT_EQ(share.imgBoardResult->sprite(), hud().textImg->sprite()) << "the snapshot";
    EXPECT_EQ(share.txtScore->text(), "40");
}

TEST_F(ShareSession, FromTheFinalPanelTheShareIsToldOnceAndTheRewardFollows) {
    beforeStart = [](Engine& e) {
        e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 0);
        // A full board of fives but one slot no single number can use: the game ends for good.
        StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)}, FilledBoard(5, {{0, 0, -1}}), 40, 4);
    };
    Launch();
    auto press = [this](const char* operation) {
        for (Button* b : engine().input().ButtonsWithOperation(operation))
            if (b->interactable && b->gameObject().activeInHierarchy()) {
                b->Click();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(StepUntil([&] { return !engine().input().ButtonsWithOperation("ButtonShare").empty(); }, 60 * 6));
    RunFor(0.5f);
    ASSERT_TRUE(press("ButtonShare"));
    ASSERT_TRUE(StepUntil([&] { return Live<CanvasSocialGift>() != nullptr; }, 60 * 3));
    engine().Step();
    int told = 0;
    for (const DebugLog::Line& line : engine().log().entries()) told += line.text.find("share_fb_gameover") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), FirebaseRemoteConfig::shareSocialReward);
}

TEST_F(ShareSession, EveryShareRewardsAgainAndTheOverlayDoesNothing) {
    beforeStart = [](Engine& e) { e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 0); };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    for (int share = 1; share <= 2; ++share) {
        CanvasShareSocial* panel = OpenShare();
        ASSERT_NE(panel, nullptr);
        RunFor(0.3f);
        const std::vector<Button*> overlays = engine().input().ButtonsWithOperation("TapToHidePanel");
        ASSERT_FALSE(overlays.empty());
        EXPECT_EQ(&overlays.front()->gameObject(), panel->panelBgr.get()) << "the share panel's overlay is on top";
        overlays.front()->Click();
        ASSERT_TRUE(StepUntil([&] { return Live<CanvasSocialGift>() != nullptr; }, 120));
        engine().Step();
        EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), share * FirebaseRemoteConfig::shareSocialReward);
        Live<CanvasSocialGift>()->HidePanelMain();
        RunFor(0.4f);
        EXPECT_EQ(CanvasShareSocial::instance.get(), nullptr);
    }
}

}  // namespace
}  // namespace zubo::test
