/*
 * Checks the pictures that the panels are built from, using one table of paths and the kind each
 * has to be. The first test goes through an engine's resources, as a panel would, and checks size,
 * borders and visible content. The others read the bank directly and look at single pixels: tinted
 * pictures must be free of colour, icons centred and distinct when small, and rank bar fills
 * covered by their trough.
 */
#include "platform/Engine.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zubo {
namespace {

using P = PanelPictures;

// The kind sets the rules a picture is held to: Sliced ones need borders to stretch between, Icon
// ones are square and white, Poster ones are portrait and may be larger, and Plain ones are drawn
// whole.
enum class Kind { Plain, Sliced, Icon, Poster };

struct PictureCase {
    const char* path;
    Kind kind;
};

// Every picture a panel looks up, with what it has to be.
const std::vector<PictureCase>& AllPictures() {
    // A picture that is not listed here is not checked by the tests that walk this table, so a new
    // panel picture needs a line.
    static const std::vector<PictureCase> all = {
        {P::kOverlay, Kind::Plain},
        {P::kBox, Kind::Sliced},
        {P::kHeader, Kind::Sliced},
        {P::kInset, Kind::Sliced},
        {P::kButtonGreen, Kind::Sliced},
        {P::kButtonOrange, Kind::Sliced},
        {P::kButtonBlue, Kind::Sliced},
        {P::kButtonRed, Kind::Sliced},
        {P::kButtonGrey, Kind::Sliced},
        {P::kButtonRound, Kind::Plain},
        {P::kIconHome, Kind::Icon},
        {P::kIconRestart, Kind::Icon},
        {P::kIconPlay, Kind::Icon},
        {P::kIconClose, Kind::Icon},
        {P::kIconShare, Kind::Icon},
        {P::kIconVideo, Kind::Icon},
        {P::kIconSkip, Kind::Icon},
        {P::kIconSoundOn, Kind::Icon},
        {P::kIconSoundOff, Kind::Icon},
        {P::kIconMusicOn, Kind::Icon},
        {P::kIconMusicOff, Kind::Icon},
        {P::kIconHelp, Kind::Icon},
        {P::kIconStar, Kind::Icon},
        {P::kIconTrophy, Kind::Icon},
        {P::kIconCrown, Kind::Icon},
        {P::kIconGift, Kind::Icon},
        {P::kIconCamera, Kind::Icon},
        {P::kIconCheck, Kind::Icon},
        {P::kRankBarBack, Kind::Sliced},
        {P::kRankBarFill, Kind::Sliced},
        {P::kRankBarFillSecond, Kind::Sliced},
        {P::kRankBarLight, Kind::Plain},
        {P::kShareCard, Kind::Sliced},
        {P::kFlash, Kind::Plain},
        {P::kGiftBox, Kind::Plain},
        {P::kHousePosterSkins, Kind::Poster},
        {P::kHousePosterHat, Kind::Poster},
        {P::kHousePosterRanking, Kind::Poster},
        {P::kAdBanner, Kind::Sliced},
    };
    return all;
}

int VisiblePixels(const Texture& t) {
    int n = 0;
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4. A pixel
    // counts when it is more than half opaque.
    for (std::size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 128 ? 1 : 0;
    return n;
}

TEST(PanelPictures, EveryPanelPictureIsRegisteredVisibleAndWithinItsSize) {
    // Registering goes through the baked archive when the build made one, so this also reads them back from it.
    Engine engine(Quiet());
    PictureBank::Register(engine.resources());
    for (const PictureCase& c : AllPictures()) {
        const auto sprite = engine.resources().FindSprite(c.path);
        ASSERT_TRUE(sprite) << c.path;
        ASSERT_TRUE(sprite->texture) << c.path;
        const Texture& t = *sprite->texture;
        // This has to come before anything reads the pixels, which may not be in memory until
        // then.
        ASSERT_TRUE(t.EnsurePixels()) << c.path << ": its pixels read from the archive on first use";
        ASSERT_EQ(t.rgba.size(), std::size_t(t.width) * std::size_t(t.height) * 4u) << c.path;
        // More than a fiftieth of the picture must be visible: a 96 x 96 icon needs over 184
        // pixels. This catches a picture that is the right size but blank.
        EXPECT_GT(VisiblePixels(t), t.width * t.height / 50) << c.path;
        EXPECT_GT(sprite->pixelsPerUnit, 0.0f) << c.path;
        // The longest side allowed is 96 pixels for an icon, 1024 for a poster and 256 for the
        // rest.
        const int most = c.kind == Kind::Icon ? 96 : c.kind == Kind::Poster ? 1024 : 256;
        EXPECT_LE(std::max(t.width, t.height), most) << c.path;
        if (c.kind == Kind::Icon) {
            EXPECT_EQ(t.width, t.height) << c.path;
        }
        if (c.kind == Kind::Poster) {
            // The height must be more than one and a half times the width, so a poster 576 wide
            // has to be taller than 864.
            EXPECT_GT(t.height, t.width * 3 / 2) << c.path << " is portrait";
            // Shown at the size of the whole screen, however many pixels it carries.
            EXPECT_NEAR(sprite->boundsSize().x * 100.0f, 576.0f, 1.0f) << c.path;
        }
        const Sprite::Border& b = sprite->border;
        if (c.kind == Kind::Sliced) {
            // The side borders must exist and leave at least some width between them to stretch.
            // The top and bottom ones may be zero, for pictures that stretch only sideways.
            EXPECT_GT(b.left + b.right, 0.0f) << c.path;
            EXPECT_LT(b.left + b.right, float(t.width)) << c.path;
            EXPECT_LT(b.top + b.bottom, float(t.height)) << c.path;
            EXPECT_GE(std::min({b.left, b.right, b.top, b.bottom}), 0.0f) << c.path;
        } else {
            EXPECT_EQ(b.left + b.right + b.top + b.bottom, 0.0f) << c.path << " is drawn whole";
        }
    }
    // A failed lookup leaves this message in the log, so its absence covers the whole run.
    EXPECT_FALSE(engine.log().Contains("No sprite"));
}

TEST(PanelPictures, TintedPicturesAreWhiteOrGrey) {
    // An Image multiplies its colour in: anything coloured here would shift every tint.
    for (const PictureCase& c : AllPictures()) {
        // Icons are tinted as a group; the other three are plain pictures that share the rule and
        // have to be named one by one.
        const bool tinted = c.kind == Kind::Icon || std::string(c.path) == P::kOverlay ||
                            std::string(c.path) == P::kFlash || std::string(c.path) == P::kButtonRound;
        if (!tinted) continue;
        const Texture& t = *PictureBank::Sprites().at(c.path)->texture;
        for (std::size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
            // Nearly transparent pixels are skipped, because their colour hardly shows.
            if (t.rgba[i + 3] < 16) continue;
            const int hi = std::max({t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]});
            const int lo = std::min({t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]});
            // The three channels may differ by 8 at most: 200, 204, 208 passes as grey, 200, 200,
            // 210 does not.
            ASSERT_LE(hi - lo, 8) << c.path << " pixel " << i / 4;
            // Glyphs are pure white; the round base keeps its shading in greys, its shadow in black.
            if (c.kind == Kind::Icon) {
                ASSERT_GE(lo, 247) << c.path << " pixel " << i / 4;
            }
        }
    }
    const Texture& overlay = *PictureBank::Sprites().at(P::kOverlay)->texture;
    for (std::size_t i = 3; i < overlay.rgba.size(); i += 4)
        ASSERT_EQ(overlay.rgba[i], 255) << "the overlay covers its whole square";
}

// The icon's coverage shrunk to `size` pixels square, as a phone shows it on a small button.
std::vector<float> CoverageAt(const Texture& t, int size) {
    std::vector<float> out(std::size_t(size) * std::size_t(size), 0.0f);
    // Each output cell averages a block of step x step pixels. A 96 pixel icon at size 48 has
    // blocks of 2 x 2, so two opaque pixels out of four give 0.5. The picture must be square and
    // at least `size` wide; pixels left over by the division are ignored.
    const int step = t.width / size;
    for (int y = 0; y < size * step; ++y)
        for (int x = 0; x < size * step; ++x)
            out[std::size_t(y / step) * std::size_t(size) + std::size_t(x / step)] +=
                float(t.Pixel(x, y)[3]) / 255.0f / float(step * step);
    return out;
}

TEST(PanelPictures, IconsAreCentredAndTellApartAtHalfSize) {
    std::vector<std::pair<std::string, std::vector<float>>> small;
    for (const PictureCase& c : AllPictures()) {
        if (c.kind != Kind::Icon) continue;
        const Texture& t = *PictureBank::Sprites().at(c.path)->texture;
        // The box starts inside out so that the first visible pixel sets all four sides. For a
        // blank icon it stays that way, and the span check below fails on a negative size.
        int x0 = t.width, y0 = t.height, x1 = -1, y1 = -1;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (t.Pixel(x, y)[3] > 128)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        // Room at the edges for the button's rim, and the glyph in the middle of its square.
        EXPECT_GE(std::min(x0, y0), 4) << c.path;
        // For a 96 pixel icon the glyph must lie within 4 to 91, which leaves four free pixels on
        // every side.
        EXPECT_LE(std::max(x1, y1), t.width - 5) << c.path;
        // The middle may be off by 8 percent of the side, about 7.7 pixels in 96, since a glyph
        // such as an arrow need not be symmetric.
        EXPECT_NEAR((x0 + x1) * 0.5, t.width * 0.5, t.width * 0.08) << c.path;
        EXPECT_NEAR((y0 + y1) * 0.5, t.height * 0.5, t.height * 0.08) << c.path;
        // Big enough to read: the glyph spans most of its square one way or the other.
        EXPECT_GT(std::max(x1 - x0, y1 - y0), t.width * 6 / 10) << c.path;
        small.emplace_back(c.path, CoverageAt(t, 48));
    }
    for (std::size_t a = 0; a < small.size(); ++a) {
        // Starting after `a` compares each pair once and no icon with itself.
        for (std::size_t b = a + 1; b < small.size(); ++b) {
            float differ = 0, ink = 0;
            for (std::size_t i = 0; i < small[a].second.size(); ++i) {
                // The summed difference is divided by the combined ink, so thin and heavy glyphs
                // are judged alike. Identical icons give 0 and icons that do not overlap give 1; a
                // cell with 1.0 against 0.5 adds 0.5 to the difference and 1.0 to the ink.
                differ += std::abs(small[a].second[i] - small[b].second[i]);
                ink += std::max(small[a].second[i], small[b].second[i]);
            }
            EXPECT_GT(differ / ink, 0.2f) << small[a].first << " vs " << small[b].first;
        }
    }
}

// The fill is laid over the trough, so both need the same size and the same left border to line up
// when stretched. Wherever the fill shows at all, the trough behind it must be fully opaque, or
// the fill would stick out past its rounded ends.
TEST(PanelPictures, RankBarFillsSitInsideTheTrough) {
    const Texture& back = *PictureBank::Sprites().at(P::kRankBarBack)->texture;
    for (const char* path : {P::kRankBarFill, P::kRankBarFillSecond}) {
        const auto& sprite = *PictureBank::Sprites().at(path);
        const Texture& fill = *sprite.texture;
        // The sizes must match before the loop, which reads both pictures at the same coordinates.
        ASSERT_EQ(fill.width, back.width) << path;
        ASSERT_EQ(fill.height, back.height) << path;
        EXPECT_EQ(sprite.border.left, PictureBank::Sprites().at(P::kRankBarBack)->border.left) << path;
        for (int y = 0; y < fill.height; ++y)
            for (int x = 0; x < fill.width; ++x)
                if (fill.Pixel(x, y)[3] > 0) {
                    ASSERT_EQ(back.Pixel(x, y)[3], 255) << path << " at " << x << "," << y;
                }
    }
}

}  // namespace
}  // namespace zubo
