/*
 * Checks the generated pictures by reading their pixels rather than by comparing them with stored
 * images. Most tests look a sprite up by path in the shared map from PictureBank::Sprites() and
 * then measure alpha, colour or the share of changed pixels; two tests also register that map with
 * an engine's resources and look paths up there. The thresholds leave room for soft edges and
 * small drawing changes while still catching a blank, swapped or badly sliced picture. The digit
 * tests skip textures and sample the distance field of each numeral directly, where a negative
 * value means ink.
 */
#include "platform/Engine.h"
#include "resources/DigitGlyph.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "services/CellMoldImageList.h"
#include "services/SkinManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace zubo {
namespace {

// An unknown path, or a sprite without a texture, yields one shared default texture instead of a
// null dereference, so the size checks in the callers fail with a readable message. It is static
// because the function returns a reference that has to outlive the call.
const Texture& TextureOf(const std::string& path) {
    static const Texture none;
    const auto& sprites = PictureBank::Sprites();
    const auto it = sprites.find(path);
    return it != sprites.end() && it->second->texture ? *it->second->texture : none;
}

int Alpha(const Texture& t, int x, int y) { return t.Pixel(x, y)[3]; }

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colour of the opaque pixels of a skin's seven cells.
Rgb MeanColour(int skin) {
    // Sums are kept per channel and divided by the pixel count and by 255 at the end, so the
    // result lies between 0 and 1. Pixels with alpha of 250 or less are left out, because blended
    // edges and shadows would pull the means of different skins together. With no opaque pixel at
    // all the result is black, not a division by zero.
    Rgb sum;
    double n = 0;
    for (int v = 0; v <= 6; ++v) {
        const Texture& t = TextureOf(SkinManager::CellSpritePath(skin, v));
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (t.Pixel(x, y)[3] > 250) {
                    sum.r += t.Pixel(x, y)[0];
                    sum.g += t.Pixel(x, y)[1];
                    sum.b += t.Pixel(x, y)[2];
                    n += 1;
                }
    }
    return n > 0 ? Rgb{sum.r / n / 255, sum.g / n / 255, sum.b / n / 255} : Rgb{};
}

// Share of pixels whose colour differs clearly between two pictures of the same size.
double ChangedShare(const Texture& a, const Texture& b) {
    // Pictures of different size, or empty ones, count as unchanged. The callers expect a share
    // above a minimum, so a missing picture fails their check instead of passing as "different".
    if (a.width != b.width || a.height != b.height || a.width == 0) return 0;
    int changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k) d += std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
        // The three colour differences are added and alpha is ignored. Differences of 30, 30 and
        // 30 make 90 and do not count; 31, 30 and 30 make 91 and do.
        changed += d > 90 ? 1 : 0;
    }
    return double(changed) / double(a.width * a.height);
}

TEST(PictureBank, RegistersEveryCellSlotAndPlayScreenPicture) {
    Engine engine(Quiet());
    PictureBank::Register(engine.resources());
    const Resources& res = engine.resources();
    // Skins count from 1 but cell values from 0, which gives 4 x 7 = 28 cell pictures.
    for (int skin = 1; skin <= 4; ++skin)
        for (int v = 0; v <= 6; ++v)
            EXPECT_TRUE(res.FindSprite(SkinManager::CellSpritePath(skin, v))) << skin << "/" << v;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_TRUE(res.FindSprite(CellMoldImageList::ImagePath(i, j))) << i << "-" << j;
    for (const char* path : {"Textures/LightHat/glow", "Textures/LightHat/rays", "Textures/hand",
                             "Textures/ButtonPause", "Textures/ButtonMagicHat"})
        EXPECT_TRUE(res.FindSprite(path)) << path;
    // The board's and the lesson board's pieces, the trays, effects, banner and head-up display.
    for (const char* path : {PictureBank::kBoardPath,
                             PictureBank::kBoardMaskPath,
                             PictureBank::kEmptySlotPath,
                             PictureBank::kInnerShadowPath,
                             PictureBank::kFilledPath,
                             PictureBank::kLargeMoldPath,
                             PictureBank::kBoardShadowPath,
                             PictureBank::kCounterPath,
                             PictureBank::kCounterRedPath,
                             PictureBank::kTrayPath,
                             PictureBank::kTransparentCellPath,
                             PictureBank::kLightLinePath,
                             PictureBank::kSquarePath,
                             PictureBank::kSparkPath,
                             PictureBank::kStarPath,
                             PictureBank::kScorePlusPath,
                             PictureBank::kBannerPath,
                             PictureBank::kLessonHandPath,
                             PictureBank::kLessonHandHoverPath,
                             PictureBank::kMagicHatPath,
                             PictureBank::kHatBadgePath,
                             PictureBank::kTopPanelPath,
                             PictureBank::kScorePanelPath,
                             PictureBank::kBestScorePanelPath})
        EXPECT_TRUE(res.FindSprite(path)) << path;
    for (int d = 0; d <= 9; ++d) EXPECT_TRUE(res.FindSprite(PictureBank::ScoreDigitPath(d))) << d;
    for (int m = 0; m < PictureBank::kMedals; ++m)
        for (bool earned : {true, false}) EXPECT_TRUE(res.FindSprite(PictureBank::MedalPath(m, earned))) << m;
    // Checked last so that it covers the registration and all the lookups above it.
    EXPECT_FALSE(engine.log().Contains("No sprite"));
}

TEST(PictureBank, EverySpriteMatchesItsTextureAndIsNotBlank) {
    for (const auto& [path, sprite] : PictureBank::Sprites()) {
        if (path == PictureBank::kTransparentCellPath) continue;  // blank on purpose, checked below
        // Stops the test here, since the next line dereferences the texture.
        ASSERT_TRUE(sprite->texture) << path;
        const Texture& t = *sprite->texture;
        EXPECT_GT(t.width, 0) << path;
        EXPECT_EQ(t.rgba.size(), std::size_t(t.width) * std::size_t(t.height) * 4u) << path;
        // The sprite carries its own copy of the size, so it has to agree with the texture it was
        // made from.
        EXPECT_EQ(sprite->pixelSize.x, float(t.width)) << path;
        EXPECT_EQ(sprite->pixelSize.y, float(t.height)) << path;
        int visible = 0;
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) visible += t.rgba[i] > 128 ? 1 : 0;
        // More than a fiftieth of the picture must be at least half opaque: a 100 x 100 picture
        // needs over 200 such pixels. This is low enough for thin shapes and still rules out an
        // empty canvas.
        EXPECT_GT(visible, t.width * t.height / 50) << path;
    }
}

TEST(PictureBank, AUsedTrayShapeShowsNothingAtTheSizeOfACell) {
    const auto& sprite = *PictureBank::Sprites().at(PictureBank::kTransparentCellPath);
    ASSERT_TRUE(sprite.texture);
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. It must be
    // exactly zero, as even a faint value would leave a ghost of the used shape.
    for (std::size_t i = 3; i < sprite.texture->rgba.size(); i += 4) ASSERT_EQ(sprite.texture->rgba[i], 0) << i;
    const auto& cell = *PictureBank::Sprites().at(SkinManager::CellSpritePath(1, 0));
    // The blank picture must be as wide as a real cell, so that swapping one for the other does
    // not change the measured width.
    EXPECT_NEAR(sprite.boundsSize().x, cell.boundsSize().x, 0.01f);
}

TEST(PictureBank, CellsAreRoundedTilesAtTheSizeOfASlot) {
    for (int skin = 1; skin <= 4; ++skin) {
        for (int v = 0; v <= 6; ++v) {
            const std::string path = SkinManager::CellSpritePath(skin, v);
            const Texture& t = TextureOf(path);
            // Also guards the corner reads below: with the empty fallback texture, w and h would
            // be -1.
            ASSERT_GT(t.width, 100) << path;
            const int w = t.width - 1, h = t.height - 1;
            // The corners need only be nearly transparent, not fully, so a soft edge or shadow may
            // reach them with alpha up to 39.
            for (auto [x, y] : std::array<std::array<int, 2>, 4>{{{0, 0}, {w, 0}, {0, h}, {w, h}}})
                EXPECT_LT(Alpha(t, x, y), 40) << path << " corner " << x << "," << y;
            // Just inside the rim on the left and right, halfway down: solid tile, not shadow or edge.
            EXPECT_EQ(Alpha(t, t.width / 8, t.height / 2), 255) << path;
            EXPECT_EQ(Alpha(t, t.width * 7 / 8, t.height / 2), 255) << path;
            const auto& sprite = *PictureBank::Sprites().at(path);
            // Cells fill most of a slot (2.52 apart) but leave a gap between neighbours.
            EXPECT_GT(sprite.boundsSize().x, 2.2f) << path;
            EXPECT_LT(sprite.boundsSize().x, 2.52f) << path;
        }
    }
}

TEST(PictureBank, SlotTilesJoinIntoOneBoardWithRoundOuterCorners) {
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const std::string path = CellMoldImageList::ImagePath(i, j);
            const auto& sprite = *PictureBank::Sprites().at(path);
            // The tile is exactly as wide as the distance between slots, so neighbours touch
            // without a gap or an overlap.
            EXPECT_NEAR(sprite.boundsSize().x, 2.52f, 0.01f) << path;
            const Texture& t = *sprite.texture;
            const int w = t.width - 1, h = t.height - 1;
            EXPECT_EQ(Alpha(t, t.width / 2, t.height / 2), 255) << path;
            // Row 0 is the bottom row; texture rows run from the top.
            const bool left = i == 0, right = i == 4, bottom = j == 0, top = j == 4;
            // Each of these four lines compares two booleans, so it checks both directions: the
            // corner is cut away on the tile at that corner of the board and filled on every other
            // tile. For i = 0, j = 4 only the top left pixel may be transparent; for i = 2, j = 2
            // none may be, or a hole would show where four tiles meet.
            EXPECT_EQ(Alpha(t, 0, 0) < 40, left && top) << path;
            EXPECT_EQ(Alpha(t, w, 0) < 40, right && top) << path;
            EXPECT_EQ(Alpha(t, 0, h) < 40, left && bottom) << path;
            EXPECT_EQ(Alpha(t, w, h) < 40, right && bottom) << path;
        }
    }
}

TEST(PictureBank, TheFourSkinsLookClearlyDifferent) {
    std::array<Rgb, 4> mean;
    // The array counts from 0 and the skins from 1, hence the shift here and in the failure
    // message.
    for (int s = 0; s < 4; ++s) mean[std::size_t(s)] = MeanColour(s + 1);
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = a + 1; b < 4; ++b) {
            // Straight-line distance between two mean colours with channels from 0 to 1. A
            // difference of 0.05 in every channel gives about 0.087 and just passes the limit of
            // 0.08.
            const double d = std::sqrt(std::pow(mean[a].r - mean[b].r, 2) + std::pow(mean[a].g - mean[b].g, 2) +
                                       std::pow(mean[a].b - mean[b].b, 2));
            EXPECT_GT(d, 0.08) << "skins " << a + 1 << " and " << b + 1;
        }
    }
}

// Each of the 21 value pairs in a skin is compared. The share is taken over the whole tile,
// background included, so the limit is only 2 percent: the numeral covers a small part and two
// numerals may overlap.
TEST(PictureBank, EveryValueOfASkinShowsADifferentNumber) {
    for (int skin = 1; skin <= 4; ++skin)
        for (int v = 0; v <= 6; ++v)
            for (int w = v + 1; w <= 6; ++w)
                EXPECT_GT(ChangedShare(TextureOf(SkinManager::CellSpritePath(skin, v)),
                                       TextureOf(SkinManager::CellSpritePath(skin, w))),
                          0.02)
                    << "skin " << skin << ": " << v << " vs " << w;
}

TEST(PictureBank, DrawingAgainGivesTheSamePixels) {
    const PictureBank::SpriteMap again = PictureBank::Draw();
    // Equal sizes together with the lookup of each shared path below prove that both maps hold the
    // same paths.
    ASSERT_EQ(again.size(), PictureBank::Sprites().size());
    for (const auto& [path, sprite] : PictureBank::Sprites()) {
        ASSERT_TRUE(again.count(path)) << path;
        EXPECT_TRUE(again.at(path)->texture->rgba == sprite->texture->rgba) << path;
    }
    // Registering hands out the shared pictures, not new copies.
    Engine engine(Quiet());
    PictureBank::Register(engine.resources());
    EXPECT_EQ(engine.resources().FindSprite("Textures/hand"), PictureBank::Sprites().at("Textures/hand"));
}

// Mean saturation (max - min channel) of the clearly visible pixels, and their count.
struct Saturation {
    double mean = 0;
    int visible = 0;
};

// A pixel of 200, 120, 40 contributes 160 / 255, about 0.63, while equal channels contribute 0.
// Pixels with alpha under 128 are skipped so that shadows and soft edges do not dilute the mean. A
// picture with no visible pixel gets a mean of 0.
Saturation SaturationOf(const Texture& t) {
    Saturation out;
    double sum = 0;
    for (std::size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
        if (t.rgba[i + 3] < 128) continue;
        const int hi = std::max({t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]});
        const int lo = std::min({t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]});
        sum += double(hi - lo) / 255.0;
        ++out.visible;
    }
    out.mean = out.visible > 0 ? sum / out.visible : 0;
    return out;
}

TEST(PictureBank, MedalsAreSevenDistinctRanksAndLockedOnesAreGreyedTwins) {
    for (int m = 0; m < PictureBank::kMedals; ++m) {
        const Texture& earned = TextureOf(PictureBank::MedalPath(m, true));
        const Texture& locked = TextureOf(PictureBank::MedalPath(m, false));
        ASSERT_GT(earned.width, 0) << m;
        ASSERT_EQ(earned.width, locked.width) << m;
        const Saturation colour = SaturationOf(earned), grey = SaturationOf(locked);
        // The gap is measured against the locked twin, so a medal in pale metal passes as long as
        // it is clearly more colourful than its grey version.
        EXPECT_GT(colour.mean, grey.mean + 0.08) << "medal " << m << " is in colour";
        EXPECT_LT(grey.mean, 0.02) << "locked medal " << m << " is grey";
        // The same silhouette, so a medal lighting up stays in its place and shape.
        int outlineMismatch = 0;
        // The locked medal is tested against a lower alpha, so it may be drawn somewhat fainter:
        // 140 in the earned picture and 110 in the locked one still count as the same outline.
        for (std::size_t i = 3; i < earned.rgba.size(); i += 4)
            outlineMismatch += (earned.rgba[i] > 128) != (locked.rgba[i] > 100) ? 1 : 0;
        // Up to 2 percent of the earned medal's visible pixels may disagree, which allows for the
        // blended rim.
        EXPECT_LT(outlineMismatch, colour.visible / 50) << m;
        for (int n = m + 1; n < PictureBank::kMedals; ++n)
            EXPECT_GT(ChangedShare(earned, TextureOf(PictureBank::MedalPath(n, true))), 0.03) << m << " vs " << n;
    }
}

// Sliced pictures stretch their middle: where the stretch runs across a shade it only widens it, but
// a corner or an end reaching into the middle would come out drawn long.
struct SlicedCase {
    const char* path;
    // True when each row must keep one colour all the way between the left and right borders.
    bool middleColumnsAlike;
    // True when each column must keep one colour between the top and bottom borders. It is false
    // for pictures that may be shaded from top to bottom.
    bool middleRowsAlike;
};

TEST(PictureBank, SlicedPicturesStretchWithoutSeams) {
    const SlicedCase cases[] = {
        {PictureBank::kBannerPath, true, false},
        {PictureBank::kTopPanelPath, true, false},
        {PictureBank::kLargeMoldPath, true, false},
        {PanelPictures::kBox, true, true},
        {PanelPictures::kInset, true, true},
        {PanelPictures::kShareCard, true, true},
        {PanelPictures::kHeader, true, false},
        {PanelPictures::kButtonGreen, true, false},
        {PanelPictures::kButtonOrange, true, false},
        {PanelPictures::kButtonBlue, true, false},
        {PanelPictures::kButtonRed, true, false},
        {PanelPictures::kButtonGrey, true, false},
        {PanelPictures::kRankBarBack, true, false},
        {PanelPictures::kRankBarFill, true, false},
        {PanelPictures::kRankBarFillSecond, true, false},
        {PanelPictures::kAdBanner, true, false},
    };
    for (const SlicedCase& c : cases) {
        const auto& sprite = *PictureBank::Sprites().at(c.path);
        const Texture& t = *sprite.texture;
        // left and top are the first stretched column and row, right and bottom the first ones
        // past them. A picture 64 wide with borders of 20 stretches columns 20 to 43.
        const int left = int(sprite.border.left), right = t.width - int(sprite.border.right);
        const int top = int(sprite.border.top), bottom = t.height - int(sprite.border.bottom);
        // Without side borders the whole width would stretch, corners included.
        ASSERT_GT(sprite.border.left + sprite.border.right, 0.0f) << c.path;
        ASSERT_LT(left, right) << c.path;
        ASSERT_LT(top, bottom) << c.path;
        // Alpha is compared as well as colour, and a difference of 2 per channel is accepted as
        // rounding.
        auto same = [&t](int x0, int y0, int x1, int y1) {
            for (int k = 0; k < 4; ++k)
                if (std::abs(int(t.Pixel(x0, y0)[k]) - int(t.Pixel(x1, y1)[k])) > 2) return false;
            return true;
        };
        // Runs over the full height, because the strips above and below the middle stretch
        // sideways too. The flag sits in the loop condition, so a false one skips the check.
        for (int y = 0; y < t.height && c.middleColumnsAlike; ++y)
            for (int x = left; x < right; ++x)
                ASSERT_TRUE(same(left, y, x, y)) << c.path << " column " << x << " row " << y;
        for (int x = 0; x < t.width && c.middleRowsAlike; ++x)
            for (int y = top; y < bottom; ++y)
                ASSERT_TRUE(same(x, top, x, y)) << c.path << " row " << y << " column " << x;
    }
}

TEST(PictureBank, TheLightLineLeadsWithItsBrightHeadUpward) {
    // A column's line sweeps upward unturned and a row's turns to sweep right: the head is the top.
    const Texture& t = TextureOf(PictureBank::kLightLinePath);
    ASSERT_GT(t.height, t.width);
    // Adds up alpha over a rectangle whose end row and end column are excluded; the sum serves as
    // a measure of brightness.
    auto alphaIn = [&t](int y0, int y1, int x0, int x1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += t.Pixel(x, y)[3];
        return sum;
    };
    const int q = t.height / 4, w = t.width;
    // The top quarter must hold more than three times the light of the bottom one, so a picture
    // drawn upside down fails.
    EXPECT_GT(alphaIn(0, q, 0, w), 3 * alphaIn(3 * q, 4 * q, 0, w));
    // Compares the middle fifth of the width with the left fifth over the full height: the light
    // has to gather along the centre line and fade to the side.
    EXPECT_GT(alphaIn(0, t.height, w * 2 / 5, w * 3 / 5), 2 * alphaIn(0, t.height, 0, w / 5));
}

// Points of the unit glyph box (x right, y down) that must be ink or paper for a digit to read right.
struct GlyphProbe {
    int digit;
    float u, v;
    bool ink;
};

TEST(DigitGlyph, StrokesLandWhereEachNumeralNeedsThem) {
    const GlyphProbe probes[] = {
        {0, 0.5f, 0.5f, false},  {0, 0.0f, 0.5f, true},    {0, 1.0f, 0.5f, true},   {0, 0.5f, 0.0f, true},
        {1, 0.58f, 0.6f, true},  {1, 0.1f, 0.8f, false},   {1, 0.95f, 0.5f, false}, {2, 0.5f, 1.0f, true},
        {2, 0.1f, 0.55f, false}, {3, 0.05f, 0.55f, false}, {3, 0.95f, 0.73f, true}, {4, 0.72f, 0.9f, true},
        {4, 0.2f, 0.95f, false}, {5, 0.5f, 0.0f, true},    {5, 0.95f, 0.3f, false}, {6, 0.5f, 0.68f, false},
        {6, 0.0f, 0.68f, true},  {7, 0.1f, 0.9f, false},   {7, 0.5f, 0.0f, true},   {8, 0.5f, 0.25f, false},
        {8, 0.5f, 0.72f, false}, {8, 0.5f, 0.5f, true},    {9, 0.5f, 0.32f, false}, {9, 1.0f, 0.32f, true},
    };
    const float height = 100.0f, stroke = height * DigitGlyph::kWeight;
    // The box is one stroke smaller than the glyph each way, so u = 0 or v = 1 falls on the middle
    // of an outer stroke instead of on its edge, where the sign of the distance would be
    // uncertain.
    const float innerW = height * DigitGlyph::kAspect - stroke, innerH = height - stroke;
    for (const GlyphProbe& p : probes) {
        const Sdf::Field f = DigitGlyph::Field(p.digit, 0, 0, height);
        // The field is centred on the origin, so 0.5 maps to 0 and 1 maps to half the inner size.
        const float d = f((p.u - 0.5f) * innerW, (p.v - 0.5f) * innerH);
        EXPECT_EQ(d < 0, p.ink) << p.digit << " at " << p.u << "," << p.v << " distance " << d;
    }
    // 10 is not a digit; its field must report paper at the centre rather than draw some numeral.
    const Sdf::Field none = DigitGlyph::Field(10, 0, 0, height);
    EXPECT_GT(none(0, 0), 0.0f);
}

TEST(DigitGlyph, NoTwoNumeralsShareTheirInk) {
    // A numeral that draws like another would read wrong at a glance.
    const float height = 100.0f;
    for (int a = 0; a <= 9; ++a) {
        for (int b = a + 1; b <= 9; ++b) {
            const Sdf::Field fa = DigitGlyph::Field(a, 0, 0, height), fb = DigitGlyph::Field(b, 0, 0, height);
            int differ = 0, ink = 0;
            for (int y = -50; y < 50; ++y) {
                for (int x = -31; x < 31; ++x) {
                    // Adding 0.5 samples the middle of each unit square in a 62 x 100 area around
                    // the centre.
                    const bool ia = fa(float(x) + 0.5f, float(y) + 0.5f) < 0,
                               ib = fb(float(x) + 0.5f, float(y) + 0.5f) < 0;
                    differ += ia != ib ? 1 : 0;
                    ink += ia || ib ? 1 : 0;
                }
            }
            // The divisor counts points inked by either numeral, so blank paper does not water the
            // share down: 200 differing points out of 1000 inked give 0.2. If both were blank, 0 /
            // 0 is not a number and the check fails as well.
            EXPECT_GT(double(differ) / double(ink), 0.15) << a << " vs " << b;
        }
    }
}

}  // namespace
}  // namespace zubo
