/*
 * Tests the software renderer by drawing small lists of quads into a texture and reading single
 * pixels back. Most tests fill a DrawList, render it and compare with colours worked out by hand;
 * a few pass vertices and batches straight to Render to reach input that is out of range.
 * Coverage, filtering, blending, masks, size limits and skipped input are each checked apart.
 * Tests about what is carried from one picture to the next share a renderer, while the Render
 * helper makes a new one per call. Target coordinates count y from the bottom, picture rows from
 * the top.
 */
#include "platform/SoftwareRenderer.h"

#include "platform/DebugLog.h"
#include "tests/platform/LayeredScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace zubo {
namespace {

// Packs red into the lowest byte and alpha into the highest, so opaque red is 0xff0000ff. Each
// channel must lie in 0 to 255, as nothing clamps it and a larger value would spill into the next.
// The casts come before the shifts because 255 << 24 does not fit a signed int.
constexpr std::uint32_t Rgba(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}
constexpr std::uint32_t kRed = Rgba(255, 0, 0, 255);
constexpr std::uint32_t kGreen = Rgba(0, 255, 0, 255);
// An alpha of 128 is 0.502, so one layer, two layers and a gap all give clearly different results.
constexpr std::uint32_t kHalfWhite = Rgba(255, 255, 255, 128);

using Pixel = std::array<int, 4>;

// Row 0 is the top of the picture.
Pixel At(const Texture& t, int x, int row) {
    // Widens the bytes to int so that differences can go below zero and messages print numbers
    // instead of characters.
    const std::uint8_t* p = t.Pixel(x, row);
    return {p[0], p[1], p[2], p[3]};
}

// A pixel addressed the way quads are placed: y counts from the bottom of the target.
Pixel AtTarget(const Texture& t, int x, int y) { return At(t, x, t.height - 1 - y); }

// Built by appending: g++ 12 at -O3 warns falsely about "(" + std::string.
std::string Describe(const Pixel& p) {
    std::string out(1, '(');
    for (std::size_t i = 0; i < 4; ++i) out.append(i > 0 ? ", " : "").append(std::to_string(p[i]));
    return out.append(")");
}

// Compares channel by channel with one step of slack by default, since blending and interpolation
// round. Tests that need an exact match use EXPECT_EQ on whole pixels.
void ExpectNear(const Pixel& actual, const Pixel& expected, int tolerance = 1) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "got " << Describe(actual) << ", want " << Describe(expected);
    }
}

// Corners bottom-left, bottom-right, top-right, top-left; the texture's top row at the top.
DrawList::Quad Box(float x0, float y0, float x1, float y1, std::uint32_t tint = kRed) {
    // The v coordinate grows downwards, so the bottom corners carry v = 1. The default tint is
    // opaque red, and with no texture the tint alone gives the colour.
    return {DrawVertex{{x0, y0}, {0.0f, 1.0f}, tint}, DrawVertex{{x1, y0}, {1.0f, 1.0f}, tint},
            DrawVertex{{x1, y1}, {1.0f, 0.0f}, tint}, DrawVertex{{x0, y1}, {0.0f, 0.0f}, tint}};
}

// The same corners starting elsewhere: the same area, split along the other diagonal half the time.
DrawList::Quad StartingAt(const DrawList::Quad& q, std::size_t first) {
    // An odd first swaps the diagonal that joins corners 0 and 2; first = 2 keeps that diagonal
    // and only changes which corner leads.
    return {q[first % 4], q[(first + 1) % 4], q[(first + 2) % 4], q[(first + 3) % 4]};
}

// Clockwise instead of counter-clockwise, as a mirrored sprite arrives.
DrawList::Quad Mirrored(const DrawList::Quad& q) { return {q[1], q[0], q[3], q[2]}; }

// Fills the texture row by row from the top. The loop stops at the shorter of the two lengths, so
// too many texels cannot write past the pixel data.
Texture MakeTexture(int w, int h, const std::vector<Pixel>& texels) {
    Texture t(w, h);
    for (std::size_t i = 0; i < texels.size() && i * 4 < t.rgba.size(); ++i) {
        for (std::size_t k = 0; k < 4; ++k) t.rgba[i * 4 + k] = static_cast<std::uint8_t>(texels[i][k]);
    }
    return t;
}

// A new renderer for each call keeps masks, buffers and anything else held between frames out of
// the result.
Texture Render(const DrawList& list) {
    SoftwareRenderer renderer;
    return renderer.RenderToTexture(list);
}

TEST(SoftwareRenderer, RectangleCoversExactlyThePixelsWhoseCentresItHolds) {
    struct Case {
        float x0, y0, x1, y1;
        int firstX, lastX, firstY, lastY;  // covered pixels, y from the bottom; none when first > last
    };
    // Pixel x has its centre at x + 0.5. For the box from 0.5 to 2.5, centre 0.5 lies on the left
    // side and counts while 2.5 on the right does not, giving x 0 to 1; upwards it is the other
    // way round, giving y 1 to 2. The box from 0.4 to 0.6 is narrow but holds a centre, while the
    // one from 1.2 to 1.4 holds none.
    const Case cases[] = {
        {1, 2, 4, 5, 1, 3, 2, 4},
        // Centres on the sides: left and top are in, right and bottom out.
        {0.5f, 0.5f, 2.5f, 2.5f, 0, 1, 1, 2},
        {1.5f, 0, 2, 6, 1, 1, 0, 5},
        {2, 0.5f, 2.5f, 6, 1, 0, 0, 0},
        {0.4f, 0, 0.6f, 1, 0, 0, 0, 0},
        {1.2f, 1.2f, 1.4f, 1.4f, 1, 0, 0, 0},
        // Partly or wholly off the target.
        {-3, -3, 2, 2, 0, 1, 0, 1},
        {6.5f, 4.5f, 20, 20, 6, 7, 5, 5},
        {10, 1, 12, 3, 1, 0, 0, 0},
    };
    constexpr int kW = 8;
    constexpr int kH = 6;
    for (const Case& c : cases) {
        const DrawList::Quad box = Box(c.x0, c.y0, c.x1, c.y1);
        // Corner order and winding must not alter coverage, so each box is drawn five ways against
        // one expectation.
        const DrawList::Quad variants[] = {box, StartingAt(box, 1), StartingAt(box, 2), StartingAt(box, 3),
                                           Mirrored(box)};
        for (std::size_t v = 0; v < std::size(variants); ++v) {
            SCOPED_TRACE("box " + std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " + std::to_string(c.x1) +
                         "," + std::to_string(c.y1) + ", corner order " + std::to_string(v));
            DrawList list;
            list.Reset({kW, kH}, Color::Clear());
            list.AddQuad(nullptr, variants[v]);
            const Texture picture = Render(list);
            ASSERT_EQ(picture.width, kW);
            ASSERT_EQ(picture.height, kH);
            // Walks the whole target, so a stray pixel outside the box fails as surely as a
            // missing one inside.
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const bool inside = x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY;
                    const Pixel expected = inside ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 0, 0};
                    // Picture rows run from the top: target row y is picture row kH - 1 - y.
                    EXPECT_EQ(At(picture, x, kH - 1 - y), expected) << "at x " << x << ", y " << y;
                }
            }
        }
    }
}

TEST(SoftwareRenderer, TheDiagonalOfAQuadIsDrawnOnce) {
    // The shared edge of the two triangles runs through the centres of the diagonal pixels.
    DrawList list;
    // Two layers of alpha 0.502 leave 0.498 * 0.498 = 0.248 uncovered, which is alpha 192. A
    // diagonal pixel drawn by both triangles of one quad would get a third layer and come to about
    // 223; one drawn by neither would stay at 128.
    list.Reset({8, 8}, Color::Clear());
    list.AddQuad(nullptr, Box(0, 0, 8, 8, kHalfWhite));
    list.AddQuad(nullptr, StartingAt(Box(0, 0, 8, 8, kHalfWhite), 1));  // the other diagonal, drawn over
    const Texture picture = Render(list);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ExpectNear(AtTarget(picture, x, y), {255, 255, 255, 192});
    }
}

TEST(SoftwareRenderer, TilesSharingEdgesDrawLikeTheirWholeShape) {
    // Half-transparent tiles blend twice where two both cover a pixel and leave a gap where neither
    // does; drawn right they give exactly the picture of the shape they tile, drawn in one piece.
    struct Case {
        const char* name;
        std::vector<std::array<Vec2, 4>> tiles;
        std::array<Vec2, 4> whole;
    };
    // A skewed 2x2 grid; the middle corner and two side points sit exactly on pixel centres.
    const Vec2 p00{0.5f, 0.5f}, p10{5.0f, 1.5f}, p20{9.5f, 2.5f};
    const Vec2 p01{1.0f, 4.0f}, p11{5.5f, 4.5f}, p21{9.0f, 6.0f};
    const Vec2 p02{1.5f, 7.5f}, p12{5.0f, 8.5f}, p22{8.5f, 9.5f};
    // The fan's quads name their last corner twice, so one of the two triangles has no area and
    // must add nothing. Neighbouring tiles name their common edge from opposite ends, which must
    // not change who owns the pixels on it.
    const Case cases[] = {
        {"skewed grid",
         {{p00, p10, p11, p01}, {p10, p20, p21, p11}, {p11, p21, p22, p12}, {p01, p11, p12, p02}},
         {p00, p20, p22, p02}},
        {"side by side on a column of centres",
         {{Vec2{0.5f, 0.5f}, Vec2{3.5f, 0.5f}, Vec2{3.5f, 7.5f}, Vec2{0.5f, 7.5f}},
          {Vec2{3.5f, 0.5f}, Vec2{9.5f, 0.5f}, Vec2{9.5f, 7.5f}, Vec2{3.5f, 7.5f}}},
         {Vec2{0.5f, 0.5f}, Vec2{9.5f, 0.5f}, Vec2{9.5f, 7.5f}, Vec2{0.5f, 7.5f}}},
        {"a fan of slivers around a centre",
         {{Vec2{5.5f, 5.5f}, Vec2{1.5f, 1.5f}, Vec2{9.5f, 1.5f}, Vec2{9.5f, 1.5f}},
          {Vec2{5.5f, 5.5f}, Vec2{9.5f, 1.5f}, Vec2{9.5f, 9.5f}, Vec2{9.5f, 9.5f}},
          {Vec2{5.5f, 5.5f}, Vec2{9.5f, 9.5f}, Vec2{1.5f, 9.5f}, Vec2{1.5f, 9.5f}},
          {Vec2{5.5f, 5.5f}, Vec2{1.5f, 9.5f}, Vec2{1.5f, 1.5f}, Vec2{1.5f, 1.5f}}},
         {Vec2{1.5f, 1.5f}, Vec2{9.5f, 1.5f}, Vec2{9.5f, 9.5f}, Vec2{1.5f, 9.5f}}},
    };
    const auto toQuad = [](const std::array<Vec2, 4>& corners) {
        DrawList::Quad q;
        for (std::size_t i = 0; i < 4; ++i) q[i] = DrawVertex{corners[i], {0.0f, 0.0f}, kHalfWhite};
        return q;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList tiled;
        tiled.Reset({11, 11}, Color::Clear());
        for (const auto& tile : c.tiles) tiled.AddQuad(nullptr, toQuad(tile));
        DrawList whole;
        whole.Reset({11, 11}, Color::Clear());
        whole.AddQuad(nullptr, toQuad(c.whole));
        const Texture expected = Render(whole);
        const Texture actual = Render(tiled);
        int covered = 0;
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 11; ++x) {
                // Exact equality is right here: a pixel covered once goes through the same blend
                // in both pictures.
                EXPECT_EQ(AtTarget(actual, x, y), AtTarget(expected, x, y)) << "at x " << x << ", y " << y;
                covered += AtTarget(expected, x, y)[3] > 0 ? 1 : 0;
            }
        }
        // Two empty pictures would also be equal; this makes sure that there was something to
        // compare.
        EXPECT_GT(covered, 20);
    }
}

TEST(SoftwareRenderer, RotatedSquareCoversItsInsideOnly) {
    constexpr float kCentre = 8.0f;
    constexpr float kHalfSide = 5.0f;
    for (const float degrees : {15.0f, 45.0f, 70.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE("turned " + std::to_string(degrees) + " degrees");
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vec2 right{std::cos(a) * kHalfSide, std::sin(a) * kHalfSide};
        // A quarter turn counter-clockwise from right and of the same length, which makes the
        // shape a square of side 10.
        const Vec2 up{-right.y, right.x};
        const Vec2 centre{kCentre, kCentre};
        DrawList list;
        list.Reset({16, 16}, Color::Clear());
        list.AddQuad(nullptr,
                     {DrawVertex{centre - right - up, {0, 1}, kRed}, DrawVertex{centre + right - up, {1, 1}, kRed},
                      DrawVertex{centre + right + up, {1, 0}, kRed}, DrawVertex{centre - right + up, {0, 0}, kRed}});
        const Texture picture = Render(list);
        EXPECT_EQ(AtTarget(picture, 8, 8)[3], 255);
        // The square reaches at most 5 * 1.414 = 7.07 from the centre, while these corner pixels
        // have their centres about 10.6 away, so they stay clear at any angle.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}}) {
            EXPECT_EQ(AtTarget(picture, x, y)[3], 0) << "corner " << x << ", " << y;
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The centre in the square's own axes; pixels within a hair of a side are left out.
                const float dx = static_cast<float>(x) + 0.5f - kCentre;
                const float dy = static_cast<float>(y) + 0.5f - kCentre;
                // Projects the pixel centre onto the square's turned axes. The larger distance
                // decides: a margin above zero means inside both pairs of sides, below zero
                // outside at least one.
                const float along = std::abs(dx * std::cos(a) + dy * std::sin(a));
                const float across = std::abs(-dx * std::sin(a) + dy * std::cos(a));
                const float margin = kHalfSide - std::max(along, across);
                // So near a side, rounding in the sine and cosine could decide either way.
                if (std::abs(margin) < 1e-3f) continue;
                EXPECT_EQ(AtTarget(picture, x, y)[3], margin > 0 ? 255 : 0) << "at x " << x << ", y " << y;
            }
        }
    }
}

// The target has as many pixels as the texture has texels, so each pixel centre falls on a texel
// centre and the filter must return that texel exactly. The texel with alpha 1 is the strict one:
// premultiplied into whole bytes, its 90 and 180 could not be recovered.
TEST(SoftwareRenderer, PixelsOnTexelCentresShowTheTexels) {
    // 3 x 2 texels, some half transparent, which must come back unchanged through premultiplying.
    const std::vector<Pixel> texels = {{200, 100, 50, 128},  {0, 255, 0, 255}, {10, 20, 30, 40},
                                       {255, 255, 255, 255}, {90, 0, 180, 1},  {1, 2, 3, 254}};
    const Texture texture = MakeTexture(3, 2, texels);
    const auto texel = [&](int col, int row) { return texels[static_cast<std::size_t>(row * 3 + col)]; };
    struct Case {
        const char* name;
        int width, height;
        std::array<Vec2, 4> uv;  // at bottom-left, bottom-right, top-right, top-left
        // The texel a picture pixel (x, row from the top) shows.
        int (*col)(int x, int row);
        int (*row)(int x, int row);
    };
    // In the turned case the picture's top row has u near 1 and its left column v near 0, so pixel
    // (0, row 0) shows texel column 2 of row 0, {10, 20, 30, 40}.
    const Case cases[] = {
        {"as is",
         3,
         2,
         {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}},
         [](int x, int) { return x; },
         [](int, int r) { return r; }},
        {"mirrored",
         3,
         2,
         {Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}},
         [](int x, int) { return 2 - x; },
         [](int, int r) { return r; }},
        {"upside down",
         3,
         2,
         {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}},
         [](int x, int) { return x; },
         [](int, int r) { return 1 - r; }},
        // A quarter turn: u runs up the picture, v to the right.
        {"turned",
         2,
         3,
         {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}},
         [](int, int r) { return 2 - r; },
         [](int x, int) { return x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Reset({static_cast<float>(c.width), static_cast<float>(c.height)}, Color::Clear());
        DrawList::Quad q = Box(0, 0, static_cast<float>(c.width), static_cast<float>(c.height), 0xffffffffu);
        for (std::size_t i = 0; i < 4; ++i) q[i].uv = c.uv[i];
        list.AddQuad(&texture, q);
        const Texture picture = Render(list);
        for (int row = 0; row < c.height; ++row) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(At(picture, x, row), texel(c.col(x, row), c.row(x, row))) << "at x " << x << ", row " << row;
            }
        }
    }
}

TEST(SoftwareRenderer, FilteringIsBilinearBetweenTexelCentresAndClampsAtTheEdges) {
    struct Case {
        const char* name;
        std::vector<Pixel> texels;  // two, side by side
        std::array<Pixel, 4> expected;
    };
    // Pixel 1 has its centre at 1.5 of 4, or 0.75 of the two texels; less the half texel to the
    // first centre, that is 0.25, and 255 * 0.25 rounds to 64. Pixel 0 falls at -0.25 and is
    // clamped to the first texel.
    const Case cases[] = {
        // Centres of four pixels over two texels fall at -1/4, 1/4, 3/4 and 5/4 texels.
        {"black to white",
         {{0, 0, 0, 255}, {255, 255, 255, 255}},
         {Pixel{0, 0, 0, 255}, Pixel{64, 64, 64, 255}, Pixel{191, 191, 191, 255}, Pixel{255, 255, 255, 255}}},
        // Premultiplied first: the transparent texel's green never shows.
        {"red to transparent green",
         {{255, 0, 0, 255}, {0, 255, 0, 0}},
         {Pixel{255, 0, 0, 255}, Pixel{255, 0, 0, 191}, Pixel{255, 0, 0, 64}, Pixel{0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const Texture texture = MakeTexture(2, 1, c.texels);
        for (std::size_t first = 0; first < 4; ++first) {
            SCOPED_TRACE(std::string(c.name) + ", corner order " + std::to_string(first));
            DrawList list;
            list.Reset({4, 1}, Color::Clear());
            // Starting at each corner in turn splits the quad along either diagonal; the uv
            // values, and so the colours, must come out the same.
            list.AddQuad(&texture, StartingAt(Box(0, 0, 4, 1, 0xffffffffu), first));
            const Texture picture = Render(list);
            for (int x = 0; x < 4; ++x) {
                SCOPED_TRACE("x " + std::to_string(x));
                ExpectNear(At(picture, x, 0), c.expected[static_cast<std::size_t>(x)]);
            }
        }
    }
}

TEST(SoftwareRenderer, TintMultipliesTheTexel) {
    struct Case {
        bool textured;
        Pixel texel;
        std::uint32_t tint;
        Pixel expected;
    };
    // Channels multiply as fractions of 255: 200 * 128 / 255 gives 100, and alpha 128 * 128 / 255
    // gives 64. A tint of alpha 0 leaves the whole pixel zero, colour included.
    const Case cases[] = {
        {true, {255, 255, 255, 255}, Rgba(255, 128, 0, 255), {255, 128, 0, 255}},
        {true, {200, 100, 50, 255}, Rgba(128, 255, 255, 255), {100, 100, 50, 255}},
        {true, {255, 255, 255, 128}, Rgba(255, 0, 0, 128), {255, 0, 0, 64}},
        {true, {200, 100, 50, 255}, Rgba(255, 255, 255, 0), {0, 0, 0, 0}},
        {false, {}, Rgba(10, 20, 30, 255), {10, 20, 30, 255}},
        {false, {}, Rgba(10, 20, 30, 100), {10, 20, 30, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("texel " + Describe(c.texel) + " tint " + std::to_string(c.tint));
        // Made in the untextured cases as well, but there the quad is given a null texture and the
        // tint stands alone.
        const Texture texture = MakeTexture(1, 1, {c.texel});
        DrawList list;
        list.Reset({2, 2}, Color::Clear());
        list.AddQuad(c.textured ? &texture : nullptr, Box(0, 0, 2, 2, c.tint));
        ExpectNear(At(Render(list), 1, 1), c.expected);
    }
}

TEST(SoftwareRenderer, VertexColoursInterpolatePremultiplied) {
    // Opaque red on the left fading to transparent on the right: red all the way, only alpha falls.
    constexpr std::uint32_t kNone = Rgba(0, 0, 0, 0);
    DrawList list;
    list.Reset({4, 1}, Color::Clear());
    list.AddQuad(nullptr, {DrawVertex{{0, 0}, {0, 1}, kRed}, DrawVertex{{4, 0}, {1, 1}, kNone},
                           DrawVertex{{4, 1}, {1, 0}, kNone}, DrawVertex{{0, 1}, {0, 0}, kRed}});
    const Texture picture = Render(list);
    // Pixel centres lie at 1/8, 3/8, 5/8 and 7/8 of the width, so alpha is 255 times 0.875, 0.625,
    // 0.375 and 0.125. Red premultiplied falls in step with alpha and divides back to 255;
    // interpolated straight it would darken to 223 in the first pixel.
    const int alphas[] = {223, 159, 96, 32};
    for (int x = 0; x < 4; ++x) ExpectNear(At(picture, x, 0), {255, 0, 0, alphas[x]});
}

TEST(SoftwareRenderer, BlendsOverTheClearColour) {
    struct Case {
        const char* name;
        Color clear;
        std::uint32_t quad;
        BlendMode blend;
        Pixel expected;
    };
    // For half red over half blue, alpha becomes 0.502 + 0.498 * 0.5 = 0.751, or 192. Red is 0.502
    // / 0.751 of 255, about 170, and blue has the remaining 85. Adding at half strength scales the
    // source first: 127.5 + 200 * 0.502 gives 228.
    const Case cases[] = {
        {"half red over blue", {0, 0, 1, 1}, Rgba(255, 0, 0, 128), BlendMode::Alpha, {128, 0, 127, 255}},
        {"half red over nothing", Color::Clear(), Rgba(255, 0, 0, 128), BlendMode::Alpha, {255, 0, 0, 128}},
        {"half red over half blue", {0, 0, 1, 0.5f}, Rgba(255, 0, 0, 128), BlendMode::Alpha, {170, 0, 85, 192}},
        {"opaque over anything", {0, 1, 0, 0.3f}, Rgba(10, 20, 30, 255), BlendMode::Alpha, {10, 20, 30, 255}},
        {"added, clamped", {0.5f, 0, 0, 1}, Rgba(200, 100, 0, 255), BlendMode::Additive, {255, 100, 0, 255}},
        {"added at half strength", {0.5f, 0, 0, 1}, Rgba(200, 100, 0, 128), BlendMode::Additive, {228, 50, 0, 255}},
        {"added to nothing", Color::Clear(), Rgba(255, 0, 0, 128), BlendMode::Additive, {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Reset({3, 3}, c.clear);
        // Covers just the middle pixel of the 3 x 3 target, which leaves (0, 0) to show the clear
        // colour.
        list.AddQuad(nullptr, Box(1, 1, 2, 2, c.quad), StencilMode::Off, c.blend);
        const Texture picture = Render(list);
        ExpectNear(AtTarget(picture, 1, 1), c.expected);
        // Outside the quad the clear colour stays, straight.
        const Pixel clear{
            static_cast<int>(std::lround(c.clear.r * 255)), static_cast<int>(std::lround(c.clear.g * 255)),
            static_cast<int>(std::lround(c.clear.b * 255)), static_cast<int>(std::lround(c.clear.a * 255))};
        // A clear colour with alpha 0 reads back as four zeros, whatever its colour channels were.
        ExpectNear(AtTarget(picture, 0, 0), c.clear.a > 0 ? clear : Pixel{0, 0, 0, 0});
    }
}

TEST(SoftwareRenderer, MaskLimitsInsideAndOutsideDrawing) {
    struct Case {
        const char* name;
        bool drawAfter;
        StencilMode mode;
        std::array<bool, 8> red;
    };
    const Case cases[] = {
        {"the mask alone draws nothing", false, StencilMode::Off, {}},
        {"inside", true, StencilMode::Inside, {true, true, true, false, false, false, false, false}},
        {"outside", true, StencilMode::Outside, {false, false, false, true, true, true, true, true}},
        {"ignoring it", true, StencilMode::Off, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Reset({8, 1}, Color::Clear());
        // The mask quad is green so that any colour it drew by mistake would show up against the
        // expected red or nothing.
        list.AddQuad(nullptr, Box(0, 0, 3, 1, kGreen), StencilMode::WriteMask);
        if (c.drawAfter) list.AddQuad(nullptr, Box(0, 0, 8, 1, kRed), c.mode);
        const Texture picture = Render(list);
        for (int x = 0; x < 8; ++x) {
            const Pixel expected = c.red[static_cast<std::size_t>(x)] ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 0, 0};
            EXPECT_EQ(At(picture, x, 0), expected) << "x " << x;
        }
    }
}

TEST(SoftwareRenderer, MaskTakesTexelsMoreThanHalfOpaque) {
    struct Case {
        int texelAlpha;
        int vertexAlpha;
        bool masked;
    };
    // Texel and vertex alpha are multiplied before the test against one half. 200 * 200 / 255 is
    // 157 and enters the mask; 180 * 180 / 255 is 127, just under 127.5, and does not, though each
    // factor alone is above half.
    const Case cases[] = {
        {129, 255, true}, {127, 255, false}, {255, 129, true}, {255, 127, false},
        {200, 200, true}, {180, 180, false}, {0, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("texel alpha " + std::to_string(c.texelAlpha) + ", vertex alpha " + std::to_string(c.vertexAlpha));
        const Texture texture = MakeTexture(1, 1, {{255, 255, 255, c.texelAlpha}});
        DrawList list;
        list.Reset({1, 1}, Color::Clear());
        list.AddQuad(&texture, Box(0, 0, 1, 1, Rgba(255, 255, 255, c.vertexAlpha)), StencilMode::WriteMask);
        list.AddQuad(nullptr, Box(0, 0, 1, 1, kRed), StencilMode::Inside);
        EXPECT_EQ(At(Render(list), 0, 0)[3], c.masked ? 255 : 0);
    }
}

TEST(SoftwareRenderer, MaskBatchesInARowBuildOneMaskAndTheNextGroupStartsAfresh) {
    const Texture white = MakeTexture(1, 1, {{255, 255, 255, 255}});
    DrawList list;
    list.Reset({8, 1}, Color::Clear());
    // Two mask batches in a row (they differ in texture): one mask over x 0-1 and 6-7.
    list.AddQuad(nullptr, Box(0, 0, 2, 1), StencilMode::WriteMask);
    list.AddQuad(&white, Box(6, 0, 8, 1), StencilMode::WriteMask);
    list.AddQuad(nullptr, Box(0, 0, 8, 1, kGreen), StencilMode::Inside);
    // A new group replaces that mask with x 3-4.
    list.AddQuad(nullptr, Box(3, 0, 5, 1), StencilMode::WriteMask);
    list.AddQuad(nullptr, Box(0, 0, 8, 1, kRed), StencilMode::Inside);
    // Guards the setup: were the two mask quads merged into one batch, the test would no longer
    // cover mask batches in a row.
    ASSERT_EQ(list.batches().size(), 5u);
    const Texture picture = Render(list);
    const Pixel green{0, 255, 0, 255};
    const Pixel red{255, 0, 0, 255};
    const Pixel none{0, 0, 0, 0};
    // Green stays at 0, 1, 6 and 7 from the first mask. Red is limited to 3 and 4; if the second
    // mask were added to the first, red would cover the green as well.
    const Pixel expected[8] = {green, green, none, red, red, none, green, green};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(picture, x, 0), expected[x]) << "x " << x;
}

TEST(SoftwareRenderer, EveryCallStartsWithoutAMask) {
    SoftwareRenderer renderer;
    DrawList masked;
    masked.Reset({2, 1}, Color::Clear());
    masked.AddQuad(nullptr, Box(0, 0, 2, 1), StencilMode::WriteMask);
    // Leaves a mask over the whole target behind in this renderer. The lists that follow write
    // none, so Inside must draw nothing and Outside everything; a leftover mask would turn both
    // results round.
    renderer.RenderToTexture(masked);
    struct Case {
        StencilMode mode;
        int alpha;
    };
    for (const Case& c : {Case{StencilMode::Inside, 0}, Case{StencilMode::Outside, 255}}) {
        DrawList list;
        list.Reset({2, 1}, Color::Clear());
        list.AddQuad(nullptr, Box(0, 0, 2, 1), c.mode);
        const Texture picture = renderer.RenderToTexture(list);
        EXPECT_EQ(At(picture, 0, 0)[3], c.alpha);
        EXPECT_EQ(At(picture, 1, 0)[3], c.alpha);
    }
}

TEST(SoftwareRenderer, TargetSizesOutsideTheLimitsGiveAnEmptyPicture) {
    struct Case {
        Vec2 size;
        int width, height;  // 0 for an empty picture
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Sizes are rounded to whole pixels, so 0.4 becomes 0 and 10.6 x 3.4 becomes 11 x 3. A side of
    // 8192 is accepted and 8193 is not. 8192 x 8192 is refused although each side would pass, so
    // the area has a limit too.
    const Case cases[] = {
        {{0, 0}, 0, 0},         {{0.4f, 10}, 0, 0},   {{-5, 10}, 0, 0},     {{nan, 10}, 0, 0},
        {{10, inf}, 0, 0},      {{1e9f, 10}, 0, 0},   {{8193, 1}, 0, 0},    {{8192, 8192}, 0, 0},
        {{10.6f, 3.4f}, 11, 3}, {{8192, 1}, 8192, 1}, {{1, 8192}, 1, 8192},
    };
    SoftwareRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        DrawList list;
        list.Reset(c.size, Color::Red());
        list.AddQuad(nullptr, Box(0, 0, 1e6f, 1e6f));
        const Texture picture = renderer.RenderToTexture(list);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        // Multiplied as size_t, and 0 for an empty picture, so its pixel data must be empty too.
        EXPECT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4u);
    }
}

TEST(SoftwareRenderer, BatchesReachingPastTheVerticesAreSkipped) {
    const DrawList::Quad left = Box(0, 0, 1, 1, kRed);
    const DrawList::Quad right = Box(1, 0, 2, 1, kGreen);
    std::vector<DrawVertex> vertices(left.begin(), left.end());
    vertices.insert(vertices.end(), right.begin(), right.end());
    // First quad and quad count follow the texture, and the eight vertices hold quads 0 and 1. In
    // 32 bits 0xffffffff + 2 wraps to 1, which would pass a plain check of the end against 2. The
    // good batches at both ends of the list show that a bad one does not stop the rest.
    const std::vector<DrawBatch> batches = {
        {nullptr, 0, 1, StencilMode::Off, BlendMode::Alpha},
        {nullptr, 1, 5, StencilMode::Off, BlendMode::Alpha},            // runs past the end
        {nullptr, 0xffffffffu, 2, StencilMode::Off, BlendMode::Alpha},  // wraps around in 32 bits
        {nullptr, 2, 1, StencilMode::Off, BlendMode::Alpha},            // starts at the end
        {nullptr, 1, 1, StencilMode::Off, BlendMode::Alpha},
    };
    SoftwareRenderer renderer;
    const Texture picture = renderer.Render({3, 1}, Color::Clear(), vertices, batches);
    EXPECT_EQ(At(picture, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 1, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 2, 0), (Pixel{0, 0, 0, 0}));
    // Vertices that end mid-quad count only whole quads.
    vertices.pop_back();
    // Seven vertices hold one whole quad, so the batch asking for quad 1 now reaches past the end
    // and its pixel stays clear.
    const Texture cut = renderer.Render({3, 1}, Color::Clear(), vertices, std::vector<DrawBatch>{batches[4]});
    EXPECT_EQ(At(cut, 1, 0)[3], 0);
}

TEST(SoftwareRenderer, UnusableQuadsAndTexturesAreSkippedSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Texture noPixels;
    // Width and height promise 4 x 4 texels while the pixel data is empty, so the size fields
    // alone cannot show that the texture is usable.
    noPixels.width = 4;
    noPixels.height = 4;
    Texture shortPixels(4, 4);
    // 4 x 4 texels need 64 bytes; 20 leave data for five of them.
    shortPixels.rgba.resize(20);
    const Texture red = MakeTexture(1, 1, {{255, 0, 0, 255}});
    DrawList::Quad nanUv = Box(0, 0, 4, 4, 0xffffffffu);
    nanUv[2].uv = {nan, inf};
    struct Case {
        const char* name;
        const Texture* texture;
        DrawList::Quad quad;
        int alpha;  // everywhere on the 4 x 4 target
    };
    // Bad texture data or a corner that is not finite drops the quad. Corners that are finite but
    // huge still have to fill the target, and uv values that are not numbers still draw, as each
    // texel of the red texture is opaque.
    const Case cases[] = {
        {"texture without pixels", &noPixels, Box(0, 0, 4, 4), 0},
        {"texture with too few pixels", &shortPixels, Box(0, 0, 4, 4), 0},
        {"corner not a number", nullptr, Box(0, 0, nan, 4), 0},
        {"corner at infinity", nullptr, Box(0, 0, 4, inf), 0},
        {"corners far out", nullptr, Box(-1e30f, -1e30f, 1e30f, 1e30f), 255},
        {"far out and turned", nullptr, StartingAt(Box(-3e7f, -1e7f, 2e7f, 4e7f), 1), 255},
        {"uv not a number", &red, nanUv, 255},
    };
    SoftwareRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Reset({4, 4}, Color::Clear());
        list.AddQuad(c.texture, c.quad);
        const Texture picture = renderer.RenderToTexture(list);
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 4; ++x) EXPECT_EQ(At(picture, x, row)[3], c.alpha) << "at x " << x << ", row " << row;
        }
    }
}

TEST(SoftwareRenderer, EachKindOfSkippedInputIsLoggedOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Texture noPixels;
    noPixels.width = 2;
    noPixels.height = 2;
    const DrawList::Quad quad = Box(0, 0, 1, 1);
    const std::vector<DrawVertex> vertices(quad.begin(), quad.end());
    const std::vector<DrawBatch> fine = {{nullptr, 0, 1, StencilMode::Off, BlendMode::Alpha}};
    const std::vector<DrawBatch> pastTheEnd = {{nullptr, 1, 1, StencilMode::Off, BlendMode::Alpha}};
    // The batch itself is in range, so the texture is the one thing wrong with it.
    const std::vector<DrawBatch> withoutPixels = {{&noPixels, 0, 1, StencilMode::Off, BlendMode::Alpha}};
    std::vector<DrawVertex> notFinite = vertices;
    notFinite[2].position.x = nan;
    struct Case {
        const char* name;
        Vec2 size;
        const std::vector<DrawVertex>* vertices;
        const std::vector<DrawBatch>* batches;
        const char* logged;  // null when nothing is wrong
    };
    // Each row breaks one thing and names words its message must contain. The first row breaks
    // nothing and must leave the log empty.
    const Case cases[] = {
        {"all fine", {2, 2}, &vertices, &fine, nullptr},
        {"empty target", {0, 2}, &vertices, &fine, "target size"},
        {"huge target", {1e6f, 1e6f}, &vertices, &fine, "target size"},
        {"batch past the end", {2, 2}, &vertices, &pastTheEnd, "past"},
        {"texture without pixels", {2, 2}, &vertices, &withoutPixels, "lacks pixels"},
        {"corner not finite", {2, 2}, &notFinite, &fine, "not a finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLog log;
        log.SetEcho(false);
        // A new renderer and log for each case start the reporting afresh, so a message logged in
        // one case cannot silence the next.
        SoftwareRenderer renderer(&log);
        // The same input goes in three times, and the count below still expects a single entry.
        for (int frame = 0; frame < 3; ++frame) renderer.Render(c.size, Color::Clear(), *c.vertices, *c.batches);
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.entries().empty());
            continue;
        }
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged)) << log.entries()[0].text;
    }
}

TEST(SoftwareRenderer, ChangedTexturesAreDrawnWithTheirNewPixels) {
    SoftwareRenderer renderer;
    Texture texture = MakeTexture(1, 1, {{255, 0, 0, 255}});
    // Draws through the shared renderer with the same texture object each time, so its address
    // alone cannot reveal that the pixels have changed.
    const auto draw = [&] {
        DrawList list;
        list.Reset({1, 1}, Color::Clear());
        list.AddQuad(&texture, Box(0, 0, 1, 1, 0xffffffffu));
        return At(renderer.RenderToTexture(list), 0, 0);
    };
    EXPECT_EQ(draw(), (Pixel{255, 0, 0, 255}));
    texture.Pixel(0, 0)[1] = 255;
    // Pixels written in place do not announce themselves; whoever changes them has to raise the
    // revision for the renderer to notice.
    ++texture.revision;
    EXPECT_EQ(draw(), (Pixel{255, 255, 0, 255}));
    texture = MakeTexture(2, 1, {{0, 0, 255, 255}, {0, 0, 255, 255}});  // assigning bumps the revision
    EXPECT_EQ(draw(), (Pixel{0, 0, 255, 255}));
}

TEST(SoftwareRenderer, ASmallerFrameAfterALargerOneShowsNothingOld) {
    SoftwareRenderer renderer;
    DrawList big;
    big.Reset({8, 8}, Color::Clear());
    // Masks all 64 pixels, so the Outside quad after it draws nothing and the last quad turns
    // everything red. Both the mask and the colour are then there to leak into a smaller frame.
    big.AddQuad(nullptr, Box(0, 0, 8, 8, kRed), StencilMode::WriteMask);
    big.AddQuad(nullptr, Box(0, 0, 8, 8, kRed), StencilMode::Outside);
    big.AddQuad(nullptr, Box(0, 0, 8, 8, kRed));
    renderer.RenderToTexture(big);
    DrawList small;
    small.Reset({3, 2}, Color{0, 0, 1, 1});
    // Draws everywhere only if no mask is left over; where the old one remained, the blue clear
    // colour would show instead of green.
    small.AddQuad(nullptr, Box(0, 0, 3, 2, kGreen), StencilMode::Outside);
    const Texture picture = renderer.RenderToTexture(small);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(picture, x, row), (Pixel{0, 255, 0, 255}));
    }
    // With no quads at all, the picture has to be the clear colour and not the green of the frame
    // before.
    DrawList empty;
    empty.Reset({3, 2}, Color{0, 0, 1, 1});
    const Texture cleared = renderer.RenderToTexture(empty);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(cleared, x, row), (Pixel{0, 0, 255, 255}));
    }
}

// Drawing opaque quads without blending and skipping the hidden ones changes no pixel.
TEST(SoftwareRenderer, OpaqueDrawingAndSkippingHiddenQuadsLeaveThePictureAsItWas) {
    // A deque keeps its elements in place while more are added at its ends, so pointers to earlier
    // textures stay valid; a vector could move them.
    std::deque<Texture> textures;
    DrawList plain;
    // Set before the scene is built, so that this list holds the ordinary form of the same quads
    // that the second list may mark as opaque.
    plain.SetOpaqueDrawing(false);
    testing::BuildLayeredScene(plain, textures);
    DrawList optimised;
    testing::BuildLayeredScene(optimised, textures);
    const auto opaqueBatches = std::count_if(optimised.batches().begin(), optimised.batches().end(),
                                             [](const DrawBatch& b) { return b.blend == BlendMode::Opaque; });
    // Makes sure that the scene puts the opaque path to use, as the check on skippedQuads does for
    // hiding. Without both, equal pictures would prove little.
    EXPECT_GE(opaqueBatches, 10);
    SoftwareRenderer before;
    // Turned off here alone, so the reference picture comes from drawing every quad with blending.
    before.SetSkipHidden(false);
    SoftwareRenderer after;
    const Texture expected = before.RenderToTexture(plain);
    const Texture got = after.RenderToTexture(optimised);
    EXPECT_GE(after.skippedQuads(), 3u);
    ASSERT_EQ(got.width, expected.width);
    ASSERT_EQ(got.height, expected.height);
    // ASSERT ends the test at the first differing pixel instead of reporting each one in a large
    // picture.
    for (int row = 0; row < got.height; ++row)
        for (int x = 0; x < got.width; ++x)
            ASSERT_EQ(At(got, x, row), At(expected, x, row)) << "at " << x << ", row " << row;
}

}  // namespace
}  // namespace zubo
