/*
 * Checks text layout together with the texture it fills. Layout turns a string into quads,
 * rasterizes glyphs the atlas does not hold yet and points each quad's uvs at its bitmap; the
 * helpers follow those uvs back into the pixels and look for ink. The fixture shares one atlas
 * within a test, so each layout can change the texture that later ones see. The last tests use
 * this to fill the atlas: it grows, then starts over, and blocks laid out earlier become stale
 * when the generation changes.
 */
#include "platform/FontAtlas.h"

#include "platform/DebugLog.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace zubo {
namespace {

using testing::TempFolder;

// What the atlas holds under one quad's uv box and in the ring of texels just outside it.
struct Ink {
    int texelsWide = 0;
    int texelsHigh = 0;
    int inked = 0;  // texels with more than half coverage
    long alphaSum = 0;
    bool allWhite = true;  // rgb is white everywhere in the box
    // Highest alpha in the ring; anything above 0 means that a neighbour or the glyph itself
    // reaches over the box.
    int ringMaxAlpha = 0;
};

// Turns the quad's uvs back into texels and counts what lies there. Rounding undoes the division
// by the atlas size: a uv of 0.125 in a 512 wide atlas is texel 64. The quad must have been laid
// out against the current state of the atlas, otherwise its uvs point at other pixels.
Ink InkUnder(const Texture& atlas, const GlyphQuad& quad) {
    Ink ink;
    const int x0 = static_cast<int>(std::lround(quad.uvMin.x * static_cast<float>(atlas.width)));
    const int x1 = static_cast<int>(std::lround(quad.uvMax.x * static_cast<float>(atlas.width)));
    const int y0 = static_cast<int>(std::lround(quad.uvMin.y * static_cast<float>(atlas.height)));
    const int y1 = static_cast<int>(std::lround(quad.uvMax.y * static_cast<float>(atlas.height)));
    ink.texelsWide = x1 - x0;
    ink.texelsHigh = y1 - y0;
    // x1 and y1 are exclusive, so the loops run from one texel before the box up to and including
    // them, which covers the ring. At the atlas edge the ring is clipped.
    for (int y = std::max(y0 - 1, 0); y <= std::min(y1, atlas.height - 1); ++y) {
        for (int x = std::max(x0 - 1, 0); x <= std::min(x1, atlas.width - 1); ++x) {
            const std::uint8_t* p = atlas.Pixel(x, y);
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (!inside) {
                ink.ringMaxAlpha = std::max<int>(ink.ringMaxAlpha, p[3]);
                continue;
            }
            ink.alphaSum += p[3];
            if (p[3] > 127) ++ink.inked;
            if (p[0] != 255 || p[1] != 255 || p[2] != 255) ink.allWhite = false;
        }
    }
    return ink;
}

// Looks at each quad of a block; a block without quads passes, so callers check the count
// themselves. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectDrawable(const Texture& atlas, const TextBlock& block, const std::string& what) {
    for (std::size_t i = 0; i < block.glyphs.size(); ++i) {
        const GlyphQuad& q = block.glyphs[i];
        SCOPED_TRACE(what + ", glyph " + std::to_string(i));
        // A NaN fails these comparisons too, so none gets as far as the rounding in InkUnder.
        ASSERT_GE(q.uvMin.x, 0.0f);
        ASSERT_GE(q.uvMin.y, 0.0f);
        ASSERT_LE(q.uvMax.x, 1.0f);
        ASSERT_LE(q.uvMax.y, 1.0f);
        ASSERT_LT(q.box.min.x, q.box.max.x);
        ASSERT_LT(q.box.min.y, q.box.max.y);
        const Ink ink = InkUnder(atlas, q);
        EXPECT_GT(ink.inked, 0) << "no ink under the quad";
        EXPECT_TRUE(ink.allWhite);
        // Linear filtering at a quad's edge can mix in the texel next to it, so ink in the ring
        // would show as a fringe.
        EXPECT_EQ(ink.ringMaxAlpha, 0) << "the padding around a glyph stays clear";
    }
}

void ExpectSameBlock(const TextBlock& a, const TextBlock& b, const std::string& what) {
    // The loop indexes both blocks by one counter, so unequal counts have to stop here.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << what;
    EXPECT_EQ(a.size, b.size) << what;
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].box, b.glyphs[i].box) << what << ", glyph " << i;
        // Equal uvs mean the same bitmap only when both blocks come from one atlas in the same
        // generation, so callers lay both out with the same FontAtlas.
        EXPECT_EQ(a.glyphs[i].uvMin, b.glyphs[i].uvMin) << what << ", glyph " << i;
        EXPECT_EQ(a.glyphs[i].uvMax, b.glyphs[i].uvMax) << what << ", glyph " << i;
    }
}

// Encodes one code point, with the lead byte telling the length. 0x4E00 takes the three-byte
// branch and becomes E4 B8 80. The value is not checked, so surrogates must not be passed in.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// `count` consecutive code points from the start of the CJK block; the faces have about half.
std::string KanjiRun(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += Utf8(static_cast<char32_t>(0x4E00 + i));
    return s;
}

// Each test gets a fixture of its own, and with it a fresh atlas and an empty log. Tests that
// count log entries or follow the revision rely on that.
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEcho(false);
        // A fatal failure in SetUp keeps the test body from running, so missing fonts give one
        // clear message per test.
        ASSERT_TRUE(fonts.Load()) << "the font packages the build installs are missing";
        fonts.BeginFrame();
    }

    // Returns a new block but draws into the shared atlas, so even a call made just to measure
    // something can add glyphs and change the revision.
    TextBlock Lay(std::string_view text, float size = 32.0f, bool bold = false, float spacing = 1.0f,
                  TextAlignment alignment = TextAlignment::Left) {
        TextBlock block;
        fonts.Layout(text, size, bold, spacing, alignment, block);
        return block;
    }

    // How many quads a text has when nothing is short of room: laid out small in an atlas of its own.
    static std::size_t InkedGlyphs(std::string_view text) {
        // A separate atlas keeps the count from using up room in `fonts` or changing its revision.
        // It needs no Load, because Layout loads the installed faces on first use.
        FontAtlas roomy;
        TextBlock block;
        roomy.Layout(text, 12.0f, false, 1.0f, TextAlignment::Left, block);
        return block.glyphs.size();
    }

    // Has to stand before `fonts`, which keeps its address: members are built in this order and
    // destroyed in reverse, so the log outlives the atlas.
    DebugLog log;
    FontAtlas fonts{&log};
};

TEST_F(FontAtlasTest, LatinAndJapaneseGlyphsHaveInkInTheirAtlasBox) {
    const char* characters[] = {"A",  "g",  "W",  "é",  "5",  "あ", "ゲ", "ー",
                                "ム", "最", "高", "一", "時", "停", "止", "、"};
    for (bool bold : {false, true}) {
        for (const char* c : characters) {
            const std::string what = std::string(c) + (bold ? " bold" : "");
            const TextBlock block = Lay(c, 32.0f, bold);
            ASSERT_EQ(block.glyphs.size(), 1u) << what;
            ExpectDrawable(fonts.texture(), block, what);
            // The block's top is y = 0 and y grows upwards, so the ink lies between -size.y and 0.
            // Sideways one unit of slack is allowed, as a glyph may reach a little past its
            // advance.
            const Rect& box = block.glyphs[0].box;
            EXPECT_LE(box.max.y, 0.0f) << what << ": ink starts below the block's top";
            EXPECT_GE(box.min.y, -block.size.y) << what << ": and ends above its bottom";
            EXPECT_GE(box.min.x, -1.0f) << what;
            EXPECT_LE(box.max.x, block.size.x + 1.0f) << what;
        }
    }
    // No glyph in either weight gave cause for a message.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FontAtlasTest, JapaneseWordsRunLeftToRightOnOneBaseline) {
    for (const char* word : {"ゲーム", "一時停止", "最高", "Score: 12"}) {
        const TextBlock block = Lay(word, 40.0f);
        ASSERT_GE(block.glyphs.size(), 2u) << word;
        ExpectDrawable(fonts.texture(), block, word);
        for (std::size_t i = 1; i < block.glyphs.size(); ++i)
            EXPECT_GT(block.glyphs[i].box.center().x, block.glyphs[i - 1].box.center().x) << word << ", glyph " << i;
        // A line has the same height whether its characters are Latin or Japanese, so mixed texts
        // keep even lines.
        EXPECT_NEAR(block.size.y, Lay("A", 40.0f).size.y, 1e-4f) << word << ": one line";
    }
}

TEST_F(FontAtlasTest, BoxesShowTheBucketBitmapScaledToTheAskedSize) {
    struct Case {
        float size;
        float bucket;  // the size the bitmap was rasterized at
    };
    // A size takes the next bucket up, so 36 is drawn from the 40 bitmap. Sizes past either end
    // use the nearest bucket: 5 is shrunk from 12 and 200 is stretched from 128.
    const Case cases[] = {{32, 32}, {36, 40}, {40, 40}, {12, 12}, {5, 12}, {100, 128}, {200, 128}};
    for (const Case& c : cases) {
        const TextBlock block = Lay("あ", c.size);
        ASSERT_EQ(block.glyphs.size(), 1u) << c.size;
        const GlyphQuad& q = block.glyphs[0];
        const Ink ink = InkUnder(fonts.texture(), q);
        // For size 36 this is 36 / 40 = 0.9, so a bitmap 30 texels wide must give a box 27 wide.
        const float k = c.size / c.bucket;
        EXPECT_NEAR(q.box.width(), static_cast<float>(ink.texelsWide) * k, 1e-3f) << c.size;
        EXPECT_NEAR(q.box.height(), static_cast<float>(ink.texelsHigh) * k, 1e-3f) << c.size;
        // An em-square glyph is about as tall as the bucket size.
        EXPECT_NEAR(static_cast<float>(ink.texelsHigh), c.bucket * 0.9f, c.bucket * 0.12f) << c.size;
    }
    EXPECT_EQ(Lay("あ", 33.0f).glyphs[0].uvMin, Lay("あ", 40.0f).glyphs[0].uvMin)
        << "sizes of one bucket share a bitmap";
}

TEST_F(FontAtlasTest, LinesBreakAndAlignWithinTheWidestLine) {
    // These are the lines of `text` below and have to be kept in step with it. The widest must
    // stay first, because the width of the block is taken from entry 0.
    const std::vector<std::string> lineTexts = {"AAAA", "A", "", "AA"};
    const std::string text = "AAAA\nA\n\nAA";
    const float size = 32.0f;
    const float lineHeight = Lay("A", size).size.y;
    ASSERT_GT(lineHeight, size) << "a line is taller than the em";

    struct Case {
        TextAlignment alignment;
        float share;  // of the free width put before the line
        float spacing;
    };
    const Case cases[] = {
        {TextAlignment::Left, 0.0f, 1.0f},  {TextAlignment::Center, 0.5f, 1.0f}, {TextAlignment::Right, 1.0f, 1.0f},
        {TextAlignment::Right, 1.0f, 1.5f}, {TextAlignment::Center, 0.5f, 0.8f},
    };
    for (const Case& c : cases) {
        const std::string what = "share " + std::to_string(c.share) + ", spacing " + std::to_string(c.spacing);
        const TextBlock block = Lay(text, size, false, c.spacing, c.alignment);
        const float widest = Lay(lineTexts[0], size).size.x;
        const float step = lineHeight * c.spacing;
        EXPECT_NEAR(block.size.x, widest, 1e-3f) << what;
        // The empty third line takes a full step like the others, hence four.
        EXPECT_NEAR(block.size.y, 4.0f * step, 1e-3f) << what;

        // Runs through the quads of the whole block, which are expected line by line and from left
        // to right.
        std::size_t next = 0;
        for (std::size_t line = 0; line < lineTexts.size(); ++line) {
            const TextBlock alone = Lay(lineTexts[line], size);
            const float dx = (widest - alone.size.x) * c.share;
            // A line alone sits in the middle of its share of the height; shift that to this line's share.
            const float dy = -static_cast<float>(line) * step - (step - lineHeight) * 0.5f;
            for (const GlyphQuad& q : alone.glyphs) {
                // Guards the index below in case the block has fewer quads than its lines have
                // alone.
                ASSERT_LT(next, block.glyphs.size()) << what;
                const GlyphQuad& got = block.glyphs[next++];
                EXPECT_NEAR(got.box.min.x, q.box.min.x + dx, 1e-3f) << what << ", line " << line;
                EXPECT_NEAR(got.box.max.x, q.box.max.x + dx, 1e-3f) << what << ", line " << line;
                EXPECT_NEAR(got.box.min.y, q.box.min.y + dy, 1e-3f) << what << ", line " << line;
                EXPECT_NEAR(got.box.max.y, q.box.max.y + dy, 1e-3f) << what << ", line " << line;
                EXPECT_EQ(got.uvMin, q.uvMin);
            }
        }
        // Catches quads left over after the last line.
        EXPECT_EQ(next, block.glyphs.size()) << what;
    }
    EXPECT_NEAR(Lay("A\n", size).size.y, 2.0f * lineHeight, 1e-3f) << "a final break starts an empty line";
}

TEST_F(FontAtlasTest, ABiggerSizeGivesAProportionallyBiggerBlock) {
    struct Case {
        const char* text;
        float small;
        float big;
    };
    const Case cases[] = {
        {"Score 0123", 20, 40},
        {"ゲーム\n一時停止", 17, 51},
        {"AVATAR To", 12, 128},
        {"Wave", 33, 39},  // one bucket
    };
    // Sizes may come from different buckets, yet the block must scale as if there were none:
    // advances follow the asked size, and only the ink boxes carry the rounding of a bitmap.
    for (const Case& c : cases) {
        const TextBlock small = Lay(c.text, c.small, false, 1.0f, TextAlignment::Center);
        const TextBlock big = Lay(c.text, c.big, false, 1.0f, TextAlignment::Center);
        // From 12 to 128 this is about 10.7, which lets the centres below differ by about 21
        // units.
        const float ratio = c.big / c.small;
        EXPECT_NEAR(big.size.x, small.size.x * ratio, big.size.x * 1e-4f) << c.text;
        EXPECT_NEAR(big.size.y, small.size.y * ratio, big.size.y * 1e-4f) << c.text;
        ASSERT_EQ(big.glyphs.size(), small.glyphs.size()) << c.text;
        // Bitmaps are whole pixels of their bucket, so a box may differ by about one of those.
        const float slack = 2.0f * ratio;
        for (std::size_t i = 0; i < big.glyphs.size(); ++i) {
            const Vec2 expected = small.glyphs[i].box.center() * ratio;
            EXPECT_NEAR(big.glyphs[i].box.center().x, expected.x, slack) << c.text << " " << i;
            EXPECT_NEAR(big.glyphs[i].box.center().y, expected.y, slack) << c.text << " " << i;
        }
    }
}

TEST_F(FontAtlasTest, KernedPairsSitCloserThanTheirAdvances) {
    for (const char* pair : {"AV", "To"}) {
        const std::string first(pair, 1);
        const std::string second(pair + 1, 1);
        // The two advances without kerning; the pair has to come out more than one unit narrower.
        const float apart = Lay(first, 64.0f).size.x + Lay(second, 64.0f).size.x;
        EXPECT_LT(Lay(pair, 64.0f).size.x, apart - 1.0f) << pair;
        // If the kerning were carried over the break, the second glyph would start to the left of
        // where it starts alone.
        const TextBlock broken = Lay(first + "\n" + second, 64.0f);
        ASSERT_EQ(broken.glyphs.size(), 2u);
        EXPECT_EQ(broken.glyphs[1].box.min.x, Lay(second, 64.0f).glyphs[0].box.min.x)
            << pair << ": no kerning across a line break";
    }
}

TEST_F(FontAtlasTest, MalformedOrUndrawableInputLaysOutLikeItsCleanForm) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string clean;
    };
    // EF BF BD is U+FFFD, the replacement character. A sequence cut short gives one of them, while
    // an overlong or surrogate form gives one per byte: C0 AF becomes two and ED A0 80 three. Some
    // literals are split because a following "B" or "1" would be read as part of the hex escape.
    const Case cases[] = {
        {"sequence cut short at the end", "Go\xE3\x81", "Go\xEF\xBF\xBD"},
        {"sequence cut short inside",
         "A\xE3\x81"
         "B",
         "A\xEF\xBF\xBD"
         "B"},
        {"lone continuation byte", "\x80あ", "\xEF\xBF\xBDあ"},
        {"overlong slash",
         "A\xC0\xAF"
         "B",
         "A\xEF\xBF\xBD\xEF\xBF\xBD"
         "B"},
        {"surrogate",
         "\xED\xA0\x80"
         "1",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "1"},
        {"only a cut-short lead", "\xF0", "\xEF\xBF\xBD"},
        // Skipped characters leave the pair around them kerned.
        {"character no face has",
         "A\xCD\xB8"
         "V",
         "AV"},  // U+0378 is unassigned
        {"carriage return and tab", "A\r\nT\to", "A\nTo"},
    };
    for (const Case& c : cases) {
        // The copy has no terminating zero after it, unlike a std::string, so a decoder that runs
        // past a cut-short sequence finds nothing there to stop it.
        std::vector<char> exact(c.bytes.begin(), c.bytes.end());
        TextBlock got;
        fonts.Layout(std::string_view(exact.data(), exact.size()), 32.0f, false, 1.0f, TextAlignment::Center, got);
        const TextBlock expected = Lay(c.clean, 32.0f, false, 1.0f, TextAlignment::Center);
        ExpectSameBlock(got, expected, c.what);
        // Two empty blocks would compare equal, so the match above counts only with something laid
        // out.
        EXPECT_FALSE(got.glyphs.empty()) << c.what;
        ExpectDrawable(fonts.texture(), got, c.what);
    }
}

TEST_F(FontAtlasTest, RequestsWithNothingToDrawGiveAnEmptyBlock) {
    struct Case {
        const char* what;
        std::string text;
        float size;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"empty text", "", 32},
        {"zero size", "A", 0},
        {"negative size", "A", -12},
        {"size not a number", "A", nan},
        {"infinite size", "A", std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        // The block starts out filled, which shows that Layout clears what an earlier call left,
        // even when it has nothing to draw.
        TextBlock block = Lay("leftover", 32.0f);
        ASSERT_FALSE(block.glyphs.empty());
        fonts.Layout(c.text, c.size, false, 1.0f, TextAlignment::Right, block);
        EXPECT_TRUE(block.glyphs.empty()) << c.what;
        EXPECT_EQ(block.size, Vec2{}) << c.what;
    }
    const TextBlock spaces = Lay("   ");
    EXPECT_TRUE(spaces.glyphs.empty());
    EXPECT_GT(spaces.size.x, 0.0f) << "spaces advance";
    EXPECT_EQ(Lay("A", 32.0f, false, nan).size, Lay("A").size) << "a spacing that is no number counts as 1";
}

TEST(FontAtlas, MissingOrBrokenFilesFailWithOneLogLineAndEmptyBlocks) {
    TempFolder folder;
    std::string realFont;
    // Any installed face will do; the last one found is used.
    for (const std::string& path : FontAtlas::InstalledRegularFiles())
        if (std::filesystem::exists(path)) realFont = path;
    ASSERT_FALSE(realFont.empty());
    // Writes a file and returns its path. The stream is a temporary and closes before the return,
    // so the loader sees all the bytes.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    // Just the first 4096 bytes of a real font: the start looks right, but what the file goes on
    // to describe is cut off.
    std::string head(4096, '\0');
    std::ifstream(realFont, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));

    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", folder / "none.otf"},
        {"not a font", write("text.otf", "this is not a font file, only words")},
        {"empty file", write("empty.otf", "")},
        {"font cut short", write("cut.otf", head)},
        {"a folder", folder.path()},
    };
    for (const Case& c : cases) {
        DebugLog log;
        log.SetEcho(false);
        FontAtlas fonts(&log);
        // The bold list fails as well, and the single log line has to name both paths.
        const std::string boldPath = folder / "bold-missing.otf";
        EXPECT_FALSE(fonts.LoadFiles({c.path}, {boldPath})) << c.what;
        EXPECT_FALSE(fonts.loaded()) << c.what;
        ASSERT_EQ(log.entries().size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.path)) << c.what;
        EXPECT_TRUE(log.Contains(boldPath)) << c.what;

        TextBlock block;
        // Filled beforehand so that an empty result proves that Layout reset the block.
        block.glyphs.resize(3);
        block.size = {5, 5};
        // Layout loads the installed faces when nothing has been tried, but not after a failed
        // LoadFiles; otherwise these blocks would hold glyphs.
        for (bool bold : {false, true}) fonts.Layout("Aあ", 32.0f, bold, 1.0f, TextAlignment::Left, block);
        EXPECT_TRUE(block.glyphs.empty()) << c.what;
        EXPECT_EQ(block.size, Vec2{}) << c.what;
        EXPECT_EQ(log.entries().size(), 1u) << c.what << ": layouts after a failed load log nothing more";
    }
}

TEST(FontAtlas, AnUnreadableFileAmongGoodOnesIsSkippedWithALogLine) {
    DebugLog log;
    log.SetEcho(false);
    FontAtlas fonts(&log);
    // The bad path comes first, so the good faces must load although an earlier entry failed. The
    // empty bold list adds no log line of its own.
    std::vector<std::string> regular = {"/nonexistent/first.otf"};
    regular.insert(regular.end(), FontAtlas::InstalledRegularFiles().begin(), FontAtlas::InstalledRegularFiles().end());
    ASSERT_TRUE(fonts.LoadFiles(regular, {}));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/first.otf"));
    TextBlock block;
    fonts.Layout("Aあ", 32.0f, false, 1.0f, TextAlignment::Left, block);
    EXPECT_EQ(block.glyphs.size(), 2u);
    ExpectDrawable(fonts.texture(), block, "after a skipped file");
}

TEST(FontAtlas, LayoutLoadsTheInstalledFacesOnFirstUse) {
    FontAtlas fonts;
    EXPECT_FALSE(fonts.loaded()) << "constructing reads no file";
    TextBlock block;
    fonts.Layout("Zubo ゲーム", 24.0f, true, 1.0f, TextAlignment::Left, block);
    EXPECT_TRUE(fonts.loaded());
    // Four letters and three kana; the space advances without a quad.
    EXPECT_EQ(block.glyphs.size(), 7u);
    ExpectDrawable(fonts.texture(), block, "first use");
}

TEST(FontAtlas, BoldWithoutABoldFaceDrawsTheRegularOne) {
    const auto& regular = FontAtlas::InstalledRegularFiles();
    const auto& bold = FontAtlas::InstalledBoldFiles();
    const std::string text = "Best 98 最高";

    FontAtlas regularOnly;
    ASSERT_TRUE(regularOnly.LoadFiles(regular, {}));
    TextBlock plain;
    TextBlock asked;
    regularOnly.Layout(text, 40.0f, false, 1.0f, TextAlignment::Left, plain);
    regularOnly.Layout(text, 40.0f, true, 1.0f, TextAlignment::Left, asked);
    // The comparison includes the uvs, so asking for bold must find the regular bitmaps and not
    // draw a second set.
    ExpectSameBlock(asked, plain, "bold asked, none loaded");

    FontAtlas both;
    ASSERT_TRUE(both.LoadFiles(regular, bold));
    TextBlock thin;
    TextBlock thick;
    both.Layout(text, 40.0f, false, 1.0f, TextAlignment::Left, thin);
    both.Layout(text, 40.0f, true, 1.0f, TextAlignment::Left, thick);
    ASSERT_EQ(thin.glyphs.size(), thick.glyphs.size());
    long thinInk = 0;
    long thickInk = 0;
    for (const GlyphQuad& q : thin.glyphs) thinInk += InkUnder(both.texture(), q).alphaSum;
    for (const GlyphQuad& q : thick.glyphs) thickInk += InkUnder(both.texture(), q).alphaSum;
    // Multiplies before dividing, so whole numbers are enough to ask for more than a tenth of
    // extra coverage.
    EXPECT_GT(thickInk, thinInk * 11 / 10) << "the bold face lays down more ink";
}

TEST_F(FontAtlasTest, RevisionChangesWhenAGlyphIsAddedOnly) {
    struct Step {
        const char* text;
        float size;
        bool bold;
        bool adds;
    };
    // The steps build on each other and their order matters. "AB" at 33 opens the 40 bucket, so
    // "AB" at 40 finds its glyphs there; likewise "ああ" at 25 reuses what "あ" at 32 drew.
    const Step steps[] = {
        {"AB", 32, false, true},       {"BA", 32, false, false},
        {"A B\nBA", 32, false, false}, {"AB", 30, false, false},  // same bucket
        {"ABC", 32, false, true},      {"AB", 33, false, true},   // next bucket
        {"AB", 40, false, false},      {"AB", 32, true, true},
        {"あ", 32, false, true},       {"ああ", 25, false, false},
    };
    for (const Step& s : steps) {
        const std::uint32_t before = fonts.texture().revision;
        const TextBlock block = Lay(s.text, s.size, s.bold);
        // Only a change is checked, not its amount, as one layout may add several glyphs.
        EXPECT_EQ(fonts.texture().revision != before, s.adds) << s.text << " at " << s.size << (s.bold ? " bold" : "");
        ExpectDrawable(fonts.texture(), block, s.text);
    }
    const std::uint32_t before = fonts.texture().revision;
    fonts.BeginFrame();
    EXPECT_EQ(fonts.texture().revision, before) << "a frame with room to spare changes nothing";
}

TEST_F(FontAtlasTest, AtlasGrowsAtOnceWhileNoBlockOfTheFrameIsOut) {
    const std::string kanji = KanjiRun(400);  // more than 1024² holds at the largest size
    // Counted at size 12 in another atlas, where room is no issue, so it tells how many quads the
    // large layout owes.
    const std::size_t expected = InkedGlyphs(kanji);
    ASSERT_GT(expected, 100u);
    // Taken before the atlas grows and used afterwards; the last check makes sure that growing
    // replaces the contents and not the Texture object itself.
    const Texture& atlas = fonts.texture();
    ASSERT_EQ(atlas.width, 512);

    const TextBlock block = Lay(kanji, 128.0f);
    EXPECT_EQ(atlas.width, 2048);
    EXPECT_EQ(atlas.height, 2048);
    EXPECT_FALSE(fonts.full());
    EXPECT_EQ(block.glyphs.size(), expected) << "every glyph found room";
    ExpectDrawable(atlas, block, "placed before and after growing");
    EXPECT_EQ(&atlas, &fonts.texture());
}

TEST_F(FontAtlasTest, AtlasGrowsAtOnceAfterABlockIsOutAndSaysThatBlockIsStale) {
    const TextBlock early = Lay("Aあ", 32.0f);
    // Measured now, because once the atlas has grown the uvs of `early` no longer point at this
    // glyph.
    const Ink earlyInk = InkUnder(fonts.texture(), early.glyphs[1]);
    const std::string kanji = KanjiRun(400);
    const std::size_t expected = InkedGlyphs(kanji);
    const std::uint32_t generation = fonts.generation();

    const TextBlock crowded = Lay(kanji, 128.0f);
    EXPECT_FALSE(fonts.full());
    EXPECT_EQ(fonts.texture().width, 2048);
    EXPECT_EQ(crowded.glyphs.size(), expected) << "no glyph waits for the next frame";
    ExpectDrawable(fonts.texture(), crowded, "the block that made it grow");
    EXPECT_NE(fonts.generation(), generation) << "the early block's uvs moved";

    const std::uint32_t grown = fonts.generation();
    const TextBlock again = Lay("Aあ", 32.0f);
    // Both glyphs are still known, so laying them out again moves nothing and leaves other blocks
    // valid.
    EXPECT_EQ(fonts.generation(), grown);
    ExpectDrawable(fonts.texture(), again, "laid out again");
    EXPECT_EQ(InkUnder(fonts.texture(), again.glyphs[1]).alphaSum, earlyInk.alphaSum) << "the same pixels, moved uvs";
}

TEST_F(FontAtlasTest, AFullAtlasStartsOverInTheFrameThatNeedsRoomAndLaysThatBlockOutWhole) {
    // Each run alone fits the largest atlas at this size; the two together do not.
    const std::string first = KanjiRun(400);
    // The next 400 code points, none of them in `first`, so no bitmap can be shared and all of the
    // ink needs new room.
    std::string second;
    for (int i = 400; i < 800; ++i) second += Utf8(static_cast<char32_t>(0x4E00 + i));
    const std::size_t expected = InkedGlyphs(second);
    ASSERT_GT(expected, 100u);
    // Only the filled atlas matters here, so the block is dropped.
    Lay(first, 128.0f);
    ASSERT_FALSE(fonts.full());
    ASSERT_EQ(fonts.texture().width, 2048);

    // Opens the frame whose single fresh start the next layout uses up.
    fonts.BeginFrame();
    const std::uint32_t generation = fonts.generation();
    const TextBlock fresh = Lay(second, 128.0f);
    EXPECT_NE(fonts.generation(), generation);
    EXPECT_FALSE(fonts.full());
    EXPECT_EQ(fresh.glyphs.size(), expected);
    ExpectDrawable(fonts.texture(), fresh, "after starting over");
    // `second` now holds the room, and another fresh start in this frame would make `fresh` stale.
    // So glyphs are left out and full() reports it.
    const TextBlock back = Lay(first, 128.0f);
    EXPECT_LT(back.glyphs.size(), InkedGlyphs(first)) << "a frame starts over once, then glyphs go short";
    EXPECT_TRUE(fonts.full());
    ExpectDrawable(fonts.texture(), back, "what found room");
}

TEST_F(FontAtlasTest, AFullAtlasStartsOverAtBeginFrameAndKeepsWorking) {
    const std::string kanji = KanjiRun(1500);  // far more than 2048² holds at the largest size
    ASSERT_GT(InkedGlyphs(kanji), 300u);
    const Texture& atlas = fonts.texture();

    // Three rounds show that recovery works repeatedly, and that an atlas that fills up in each
    // frame does not fill the log as well.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The run is too big even for an empty atlas of the largest size, so starting over within
        // the frame cannot help and full() must be set.
        const TextBlock crowded = Lay(kanji, 128.0f);
        EXPECT_TRUE(fonts.full());
        EXPECT_EQ(atlas.width, 2048);
        EXPECT_GT(crowded.glyphs.size(), 150u);
        ExpectDrawable(atlas, crowded, "what found room");

        const std::uint32_t before = atlas.revision;
        // Because the atlas is full, this clears it; with room to spare the same call leaves the
        // revision alone.
        fonts.BeginFrame();
        EXPECT_FALSE(fonts.full());
        EXPECT_NE(atlas.revision, before) << "the pixels were cleared";
        EXPECT_EQ(atlas.width, 2048) << "the atlas keeps its size";
        // Samples 22 rows by 24 columns, 528 pixels. The steps are primes, so the samples do not
        // fall into line with evenly spaced glyphs.
        for (int y = 0; y < atlas.height; y += 97)
            for (int x = 0; x < atlas.width; x += 89) ASSERT_EQ(atlas.Pixel(x, y)[3], 0);

        const std::uint32_t cleared = atlas.revision;
        // From the second round on these glyphs have been drawn before. They must be drawn again,
        // which shows that the atlas forgot its entries along with the pixels; a kept entry would
        // point at clear texels.
        const TextBlock fresh = Lay("ゲームA", 32.0f);
        EXPECT_EQ(fresh.glyphs.size(), 4u);
        EXPECT_NE(atlas.revision, cleared) << "known glyphs are drawn again";
        ExpectDrawable(atlas, fresh, "after starting over");
    }
    EXPECT_EQ(log.entries().size(), 1u) << "starting over is logged once, not every frame";
    EXPECT_TRUE(log.Contains("starts over"));
}

}  // namespace
}  // namespace zubo
