/*
 * Checks that the picture cache keeps PNG bytes exactly as sent, counts the slots whose file still
 * decodes, and refuses bad data without touching the file saved before. The fixture runs the cache
 * on a real file system in a temporary folder, so the tests can read and spoil files behind its
 * back. The log it shares with the cache shows which step failed.
 */
#include "platform/DebugLog.h"
#include "platform/FileSystem.h"
#include "services/MoreGamesImageCache.h"
#include "tests/game/MoreGamesFixture.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

using testing::PaintedPng;

// stb hands over the encoded bytes in pieces, so the callback appends to the string. The buffer
// holds three bytes a pixel: 40 x 30 needs 3600.
std::string Jpeg(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 200);
    std::string out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 3, rgb.data(), 90);
    return out;
}

class MoreGamesImageCacheTest : public ::testing::Test {
protected:
    MoreGamesImageCacheTest() { log.SetEcho(false); }

    // A file that cannot be read gives "(none)", so a comparison with the expected bytes fails
    // with a readable message.
    std::string FileAt(int index) {
        auto text = files.ReadText(cache.PathFor(index));
        return text ? *text : std::string("(none)");
    }

    // Members are built in this order: the file system needs the folder's path, and the cache
    // needs the file system and the log.
    zubo::testing::TempFolder folder;
    FileSystem files{folder.path(), folder / "cache"};
    DebugLog log;
    MoreGamesImageCache cache{files, log};
};

TEST_F(MoreGamesImageCacheTest, NothingCachedCountsNoneAndSaysWhy) {
    EXPECT_EQ(cache.CountCached(), 0);
    EXPECT_FALSE(cache.Load(0));
    EXPECT_EQ(log.LinesIn(DebugLog::kWarningChannel).front(), "Directory does not exist");
    // With the folder in place the failure moves on to the file itself. The log is cleared so that
    // its whole content can be compared.
    ASSERT_TRUE(files.CreateDirectory(folder / "data/Images"));
    log.Clear();
    EXPECT_FALSE(cache.Load(2));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"File does not exist"});
}

TEST_F(MoreGamesImageCacheTest, FourSavedPicturesCountFourAndLoadAsSent) {
    EXPECT_EQ(cache.PathFor(3), folder / "data/Images/logo3");
    for (int i = 0; i < MoreGamesImageCache::kSlots; ++i) {
        // The red part differs by slot: slot 1 gets 0.2, the same picture that is painted again
        // below for the comparison.
        ASSERT_TRUE(cache.Save(i, PaintedPng(Color(0.2f * static_cast<float>(i), 0.5f, 0.8f))));
        EXPECT_TRUE(log.Contains("Saved Data to: " + cache.PathFor(i)));
    }
    EXPECT_EQ(cache.CountCached(), 4);
    log.Clear();
    const auto bytes = cache.Load(1);
    ASSERT_TRUE(bytes);
    const std::string sent = PaintedPng(Color(0.2f, 0.5f, 0.8f));
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), sent);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Loaded Data from: " + cache.PathFor(1)});
    const auto picture = cache.LoadPicture(1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
}

TEST_F(MoreGamesImageCacheTest, AFileThatNoLongerDecodesCountsAsNone) {
    for (int i = 0; i < MoreGamesImageCache::kSlots; ++i) ASSERT_TRUE(cache.Save(i, PaintedPng(Color(1, 0, 0))));
    std::string cut = PaintedPng(Color(1, 0, 0));
    cut.resize(cut.size() / 2);
    // Both files are written past the cache, because Save would refuse them. Four slots less these
    // two leave a count of 2.
    ASSERT_TRUE(files.WriteText(cache.PathFor(2), cut));
    ASSERT_TRUE(files.WriteText(cache.PathFor(3), "<html>not found</html>"));
    EXPECT_EQ(cache.CountCached(), 2);
    EXPECT_FALSE(cache.LoadPicture(2));
}

TEST_F(MoreGamesImageCacheTest, SaveRefusesWhatIsNoPictureAndKeepsTheOldFile) {
    const std::string old = PaintedPng(Color(0, 1, 0));
    ASSERT_TRUE(cache.Save(0, old));
    std::string tooBig = PaintedPng(Color(0, 0, 1));
    // The padding follows a complete picture and takes it one byte over the limit.
    tooBig.resize(MoreGamesImageCache::kMaxBytes + 1, '\0');
    std::string cut = PaintedPng(Color(0, 0, 1));
    // The closing IEND chunk takes 12 bytes, so losing 30 removes it and 18 bytes of the chunk
    // before it.
    cut.resize(cut.size() - 30);
    std::string badSum = PaintedPng(Color(0, 0, 1));
    // The signature takes 8 bytes, the header chunk 25 and the next length 4, so byte 40 is the
    // last letter of the second chunk's type. The checksum covers the type and no longer matches.
    badSum[40] = static_cast<char>(badSum[40] ^ 0x55);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"too big", tooBig, "more than 4194304"},
        {"a page", "<html>moved</html>", "not a PNG picture"},
        // The JPEG decoder of the image library we build on writes out of bounds on crafted files.
        {"a JPEG", Jpeg(40, 30), "not a PNG picture"},
        {"too wide", PaintedPng(Color(0, 0, 1), 3000, 1), "3000 x 1 is out of bounds"},
        {"a header that claims 100000 pixels", testing::FramedPng(100000, 1, "x"), "100000 x 1 is out of bounds"},
        {"cut short", cut, "not a PNG picture"},
        {"a damaged chunk", badSum, "not a PNG picture"},
        {"an empty data chunk", testing::FramedPng(4, 4, ""), "not a PNG picture"},
        {"data that does not inflate", testing::FramedPng(4, 4, "no deflate stream here"), "does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_NE(MoreGamesImageCache::Problem(c.bytes).find(c.reason), std::string::npos)
            << MoreGamesImageCache::Problem(c.bytes);
        EXPECT_FALSE(cache.Save(0, c.bytes));
        EXPECT_EQ(FileAt(0), old);
        EXPECT_TRUE(log.Contains("Error: "));
        EXPECT_FALSE(log.Contains("Saved Data to"));
    }
    EXPECT_EQ(MoreGamesImageCache::Problem(old), "");
}

// The row has slots 0 to 3. Position 4 is still written to disk but does not raise the count,
// while -1 is decoded for the caller even though Save refuses it.
TEST_F(MoreGamesImageCacheTest, APositionPastTheRowIsKeptOutsideTheCount) {
    const std::string png = PaintedPng(Color(1, 0, 1), 10, 10);
    const auto picture = cache.SaveAndDecode(4, png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 10);
    EXPECT_EQ(FileAt(4), png);
    EXPECT_EQ(cache.CountCached(), 0);
    EXPECT_TRUE(cache.SaveAndDecode(-1, png));
    EXPECT_FALSE(cache.Save(-1, png));
    EXPECT_FALSE(cache.SaveAndDecode(0, "not a picture"));
}

}  // namespace
}  // namespace zubo
