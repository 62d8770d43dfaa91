// The sharing panel: the card's capture is sized for the screen like the layout, the sequence
// runs by itself from the flash to the reward, the file holds the card, and every share rewards.
#include "SessionFixture.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PngCodec.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "platform/UrlOpener.h"
#include "screens/CanvasShareSocial.h"
#include "screens/CanvasSocialGift.h"
#include "services/AdsControl.h"
#include "services/BuildSettings.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/ShareLinks.h"
#include "services/SimulatedAdsClient.h"
#include "session/MagicHatManager.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zubo::test {
namespace {

struct RectCase {
    Rect drawn;
    Vec2 screen;
    CanvasShareSocial::PixelRect rect;
};

TEST(ShareCaptureRect, TakesThePixelsTheDrawnCardCoversWithinTheScreen) {
    const RectCase cases[] = {
        // Edges between pixel centres: a pixel is the card's when its centre is inside.
        {{{90, 313.125f}, {990, 1606.875f}}, {1080, 1920}, {90, 313, 900, 1294}},
        // Edges on pixel centres: the lower one is in, the upper one out.
        {{{10.5f, 20.5f}, {20.5f, 30.5f}}, {100, 100}, {10, 20, 10, 10}},
        // The screen's edges cut what lies beyond them.
        {{{-5, -5}, {50, 120}}, {100, 100}, {0, 0, 50, 100}},
        {{{40, 40}, {40.2f, 40.2f}}, {100, 100}, {40, 40, 0, 0}},
    };
    for (const RectCase& c : cases) {
        const CanvasShareSocial::PixelRect r = CanvasShareSocial::CaptureRect(c.drawn, c.screen);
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
        share->Fill(hud().BoardPicture(), "1234", nullptr);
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
    EXPECT_EQ(LivePanel<CanvasShareSocial>(), share);
    EXPECT_FALSE(share->panelMain->activeSelf()) << "the card waits for the flash";
    EXPECT_TRUE(Ads().bannerVisible);

    // The flash ends, the card shows and is captured at the end of that frame.
    ASSERT_TRUE(StepUntil([&] { return !share->filePath.empty(); }, 40));
    EXPECT_TRUE(share->panelMain->activeSelf());
    EXPECT_EQ(share->filePath, ShotPath());
    EXPECT_FALSE(Ads().bannerVisible);
    const Texture shown = engine().graphics().CaptureScreen();
    std::optional<std::vector<std::uint8_t>> bytes = engine().files().ReadBytes(ShotPath());
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GT(bytes->size(), 26u);
    EXPECT_EQ((*bytes)[25], 2) << "24-bit RGB, no alpha";
    std::optional<Texture> png = PngCodec::Decode(*bytes);
    ASSERT_TRUE(png.has_value());
    const CanvasShareSocial::PixelRect r =
        CanvasShareSocial::CaptureRect(share->panelMain->GetComponent<UIRect>()->ScreenRect(), {1080, 1920});
    ASSERT_EQ(png->width, r.width);
    ASSERT_EQ(png->height, r.height);
    // The file is the screen's rectangle of the card, pixel for pixel.
    for (Vec2 at : {Vec2{10, 10}, Vec2{450, 650}, Vec2{880, 1280}, Vec2{300, 900}}) {
        const std::uint8_t* from =
            shown.Pixel(r.x + static_cast<int>(at.x), shown.height - 1 - (r.y + static_cast<int>(at.y)));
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
    ASSERT_EQ(LivePanel<CanvasShareSocial>(), share) << "kept below the screen until the gift closes";
    EXPECT_LT(share->panelMain->transform().position().y, 0);

    gift->HidePanelMain();
    RunFor(0.4f);
    EXPECT_EQ(Live<CanvasSocialGift>(), nullptr);
    EXPECT_EQ(LivePanel<CanvasShareSocial>(), nullptr);
    EXPECT_TRUE(Ads().bannerVisible);
}

TEST_F(ShareSession, AnOpenerThatHandsNothingGetsTheEndedGamesBoardAndScore) {
    beforeStart = [](Engine& e) {
        // Pairs that fit nowhere on fives: the game ends as it starts, with 40 points.
        StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)}, FilledBoard(5, {{0, 0, -1}}),
                  40, 4);
    };
    Launch();
    ASSERT_TRUE(StepUntil([this] { return hud().snapshotSide > 0; }, 120));
    GameObject* panel = hud().OpenPanel(CanvasShareSocial::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    engine().Step();
    CanvasShareSocial& share = *panel->GetComponent<CanvasShareSocial>();
    ASSERT_NE(hud().textImg->sprite(), nullptr);
    EXPECT_EQ(hud().textImg->sprite()->name, "BoardSnapshot") << "drawn once the card asked for it";
    EXPECT_EQ(share.imgBoardResult->sprite(), hud().textImg->sprite()) << "the snapshot";
    EXPECT_EQ(share.txtScore->text(), "40");
}

TEST_F(ShareSession, FromTheFinalPanelTheShareIsToldOnceAndTheRewardFollows) {
    beforeStart = [](Engine& e) {
        e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 0);
        // A full board of fives but one slot no single number can use: the game ends for good.
        StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)}, FilledBoard(5, {{0, 0, -1}}),
                  40, 4);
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
    for (const DebugLog::Line& line : engine().log().entries())
        told += line.text.find("share_fb_gameover") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), FirebaseRemoteConfig::shareSocialReward);
    const auto& urls = dynamic_cast<RecordingUrlOpener&>(engine().urls());
    EXPECT_TRUE(urls.opened.empty() && urls.shared.empty()) << "without a share sheet the card is only a file";
}

TEST_F(ShareSession, WithAShareSheetTheCardGoesToItWithTheScoreAndTheRewardIsTheSame) {
    beforeStart = [](Engine& e) { e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 0); };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    auto& urls = dynamic_cast<RecordingUrlOpener&>(engine().urls());
    urls.shareSheet = true;
    std::remove(ShotPath().c_str());
    CanvasShareSocial* share = OpenShare();
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !share->filePath.empty(); }, 40));
    EXPECT_TRUE(urls.shared.empty()) << "the share follows the capture after a moment";
    ASSERT_TRUE(StepUntil([&] { return Live<CanvasSocialGift>() != nullptr; }, 120));
    ASSERT_EQ(urls.shared.size(), 1u);
    const ShareRequest& offered = urls.shared.front();
    EXPECT_EQ(offered.picture, ShotPath());
    EXPECT_NE(offered.text.find("1234"), std::string::npos) << offered.text;
    EXPECT_EQ(offered.url, ShareLinks::StorePage(BuildSettings::PackageId()));
    EXPECT_TRUE(offered.link.empty());
    EXPECT_TRUE(urls.opened.empty());
    std::optional<std::vector<std::uint8_t>> bytes = engine().files().ReadBytes(offered.picture);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(PngCodec::Decode(*bytes).has_value()) << "the sheet gets the card's PNG";
    engine().Step();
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
        EXPECT_EQ(LivePanel<CanvasShareSocial>(), nullptr);
    }
}

// A game ended at a score, shared from the final panel on a screen of some size: the file, the
// screen with and without the card, and where the card and its texts are drawn.
struct SharedCard {
    Texture file;
    Texture screen;
    Texture withoutCard;
    CanvasShareSocial::PixelRect capture;
    Rect title;  // in the file's pixels, from its bottom-left
    Rect score;
};

// Columns of a box of the picture (rows from the bottom) that hold ink, grouped into the runs of
// touching columns: one run for each glyph that is drawn apart from its neighbours.
int InkRuns(const Texture& picture, Rect box, const std::function<bool(const std::uint8_t*)>& ink) {
    // Not the box's rim: the card's gold frame and its corner sparkles come close to the title.
    const Vec2 rim = box.size() * 0.05f;
    const int x0 = std::max(0, static_cast<int>(box.min.x + rim.x));
    const int x1 = std::min(picture.width, static_cast<int>(box.max.x - rim.x));
    const int y0 = std::max(0, static_cast<int>(box.min.y + rim.y));
    const int y1 = std::min(picture.height, static_cast<int>(box.max.y - rim.y));
    int runs = 0, width = 0;
    auto close = [&] {
        // A sliver of a column or two is the edge of a glyph's smoothing, not a glyph.
        if (width >= 3) ++runs;
        width = 0;
    };
    for (int x = x0; x < x1; ++x) {
        int inked = 0;
        for (int y = y0; y < y1; ++y) inked += ink(picture.Pixel(x, picture.height - 1 - y)) ? 1 : 0;
        if (inked >= 2)
            ++width;
        else
            close();
    }
    close();
    return runs;
}

bool ScoreInk(const std::uint8_t* p) { return p[0] > 225 && p[1] > 215 && p[2] > 190; }
bool TitleInk(const std::uint8_t* p) { return p[0] > 225 && p[1] > 150 && p[1] < 235 && p[2] < 140; }

class ShareCardPicture : public ShareSession {
protected:
    SharedCard ShareAt(Vec2 size, int score) {
        screen = size;
        beforeStart = [score](Engine& e) {
            e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 0);
            StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)},
                      FilledBoard(5, {{0, 0, -1}}), score, 4);
        };
        SharedCard card;
        Launch();
        EXPECT_TRUE(StepUntil([&] { return !engine().input().ButtonsWithOperation("ButtonShare").empty(); }, 60 * 6));
        RunFor(0.5f);
        for (Button* b : engine().input().ButtonsWithOperation("ButtonShare"))
            if (b->interactable && b->gameObject().activeInHierarchy()) b->Click();
        EXPECT_TRUE(StepUntil(
            [&] {
                const CanvasShareSocial* share = LivePanel<CanvasShareSocial>();
                return share != nullptr && !share->filePath.empty();
            },
            60 * 2));
        CanvasShareSocial* share = LivePanel<CanvasShareSocial>();
        if (share == nullptr || share->filePath.empty()) return card;
        const std::optional<std::vector<std::uint8_t>> bytes = engine().files().ReadBytes(share->filePath);
        const std::optional<Texture> png = bytes ? PngCodec::Decode(*bytes) : std::nullopt;
        EXPECT_TRUE(png.has_value());
        if (png) card.file = *png;
        GameObject& content = *share->panelMain;
        card.capture = CanvasShareSocial::CaptureRect(content.GetComponent<UIRect>()->ScreenRect(), screen);
        card.screen = engine().graphics().CaptureScreen();
        content.SetActive(false);
        card.withoutCard = engine().graphics().CaptureScreen();
        content.SetActive(true);
        const Vec2 origin{static_cast<float>(card.capture.x), static_cast<float>(card.capture.y)};
        auto inFile = [&](const Text* text) {
            const Rect r = text->gameObject().GetComponent<UIRect>()->ScreenRect();
            return Rect{r.min - origin, r.max - origin};
        };
        card.score = inFile(share->txtScore.get());
        if (GameObject* title = content.FindChild("Title")) card.title = inFile(title->GetComponent<Text>());
        return card;
    }
};

struct ScreenCase {
    Vec2 screen;
    int score;
};

class ShareCardOnEveryScreen : public ShareCardPicture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ShareCardOnEveryScreen, TheFileHoldsTheWholeCardWithItsTitleAndScore) {
    const ScreenCase& c = GetParam();
    const SharedCard card = ShareAt(c.screen, c.score);
    ASSERT_EQ(card.file.width, card.capture.width);
    ASSERT_EQ(card.file.height, card.capture.height);
    ASSERT_EQ(card.screen.width, static_cast<int>(c.screen.x));
    ASSERT_EQ(card.screen.height, static_cast<int>(c.screen.y));

    // What the card draws is where the screen changes when it goes: all of it inside the file, and
    // nothing at the screen's edges, so the screen does not cut it either.
    auto rgb = [](const Texture& t, int x, int y) { return t.Pixel(x, t.height - 1 - y); };
    int outside = 0;
    Rect drawn{{c.screen.x, c.screen.y}, {0, 0}};
    for (int y = 0; y < card.screen.height; ++y)
        for (int x = 0; x < card.screen.width; ++x) {
            const std::uint8_t* a = rgb(card.screen, x, y);
            const std::uint8_t* b = rgb(card.withoutCard, x, y);
            if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) <= 8) continue;
            const bool in = x >= card.capture.x && x < card.capture.x + card.capture.width && y >= card.capture.y &&
                            y < card.capture.y + card.capture.height;
            outside += in ? 0 : 1;
            drawn = {{std::min(drawn.min.x, float(x)), std::min(drawn.min.y, float(y))},
                     {std::max(drawn.max.x, float(x + 1)), std::max(drawn.max.y, float(y + 1))}};
        }
    EXPECT_EQ(outside, 0) << "pixels of the card outside the file";
    EXPECT_GT(drawn.min.x, 0);
    EXPECT_GT(drawn.min.y, 0);
    EXPECT_LT(drawn.max.x, c.screen.x);
    EXPECT_LT(drawn.max.y, c.screen.y);
    // And the file is not much more than the card.
    EXPECT_GT(drawn.width(), 0.95f * static_cast<float>(card.capture.width));
    EXPECT_GT(drawn.height(), 0.95f * static_cast<float>(card.capture.height));

    // The file is the screen's pixels of that rectangle.
    int differing = 0;
    for (int y = 0; y < card.file.height; y += 5)
        for (int x = 0; x < card.file.width; x += 5) {
            const std::uint8_t* from = rgb(card.screen, card.capture.x + x, card.capture.y + y);
            const std::uint8_t* to = rgb(card.file, x, y);
            for (int k = 0; k < 3; ++k) differing += std::abs(from[k] - to[k]) > 1 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);

    // Every letter of the title and every digit of the score is drawn.
    EXPECT_EQ(InkRuns(card.file, card.title, TitleInk), 4) << "ZUBO";
    EXPECT_EQ(InkRuns(card.file, card.score, ScoreInk), static_cast<int>(std::to_string(c.score).size())) << c.score;
}

INSTANTIATE_TEST_SUITE_P(Screens, ShareCardOnEveryScreen,
                         ::testing::Values(ScreenCase{{1080, 1920}, 300}, ScreenCase{{1080, 2340}, 1234},
                                           ScreenCase{{1536, 2048}, 9080}, ScreenCase{{540, 960}, 56},
                                           ScreenCase{{1920, 1080}, 70}),
                         [](const auto& p) {
                             return std::to_string(static_cast<int>(p.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(p.param.screen.y));
                         });

TEST_F(ShareCardPicture, GamesEndedAtDifferentScoresGiveDifferentCards) {
    const SharedCard at300 = ShareAt({1080, 1920}, 300);
    const SharedCard at400 = ShareAt({1080, 1920}, 400);
    ASSERT_EQ(at300.file.width, at400.file.width);
    ASSERT_EQ(at300.file.height, at400.file.height);
    ASSERT_GT(at300.file.width, 0);
    // The score's box differs; the board above it is the same board.
    auto differing = [&](Rect box) {
        int n = 0;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
                const std::uint8_t* a = at300.file.Pixel(x, at300.file.height - 1 - y);
                const std::uint8_t* b = at400.file.Pixel(x, at400.file.height - 1 - y);
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(differing(at300.score), 500);
    EXPECT_EQ(differing(at300.title), 0);
}

}  // namespace
}  // namespace zubo::test
