/*
 * Runs real HTTP downloads from a local server and checks what ends up in the picture cache. Each
 * attempt goes through the fixture's helper, which polls the downloader until its callback has
 * reported and then hands a successful body to the cache. The single test fills slot 0 with a
 * valid picture, then tries unusable answers against that filled slot and an empty one, expecting
 * both to stay as they were.
 */
#include "platform/DebugLog.h"
#include "platform/FileSystem.h"
#include "platform/PngCodec.h"
#include "platform/Texture.h"
#include "platform/desktop/CurlDownloader.h"
#include "services/MoreGamesImageCache.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace zubo {
namespace {

using Clock = std::chrono::steady_clock;
using testing::LocalHttpServer;

// The pixels follow a wrapping byte pattern, so the file has varied content: byte 0 is 1, and byte
// 20 is 261, stored as 5.
std::string Png(int width, int height) {
    Texture picture(width, height);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 13 + 1);
    const std::vector<std::uint8_t> bytes = PngCodec::Encode(picture, true);
    return std::string(bytes.begin(), bytes.end());
}

LocalHttpServer::Answer Answer(int status, std::string body, std::string type, std::size_t repeat = 1) {
    LocalHttpServer::Answer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = std::move(type);
    a.repeat = repeat;
    return a;
}

// From the server through the downloader into the cache, as the more-games buttons do it: only a
// download that succeeded is offered to the cache, which keeps it only if it is a picture it can show.
class MoreGamesDownloadTest : public ::testing::Test {
protected:
    MoreGamesDownloadTest() { log.SetEcho(false); }

    bool DownloadInto(int slot, const std::string& path) {
        // Stays empty until the callback runs, which tells a download that never reported from one
        // that reported a failure.
        std::optional<DownloadResult> got;
        DownloadLimits limits;
        limits.maxBytes = MoreGamesImageCache::kMaxBytes;
        downloader.Get(server.Url(path), limits, [&](const DownloadResult& r) { got = r; });
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        // Gives up after 20 seconds, so a missing report fails the check below instead of hanging
        // the test.
        while (!got && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            downloader.Poll();
        }
        EXPECT_TRUE(got) << path;
        // False covers both refusals: a failed download stops before Save, and otherwise the
        // cache's own answer decides.
        return got && got->ok && cache.Save(slot, got->body);
    }

    LocalHttpServer server;
    CurlDownloader downloader;
    testing::TempFolder data;
    // Members are built in declaration order, so the folder must come before files, and files and
    // log before the cache.
    FileSystem files{data.path(), data / "cache"};
    DebugLog log;
    MoreGamesImageCache cache{files, log};
};

TEST_F(MoreGamesDownloadTest, OnlyAGoodPictureReachesTheCache) {
    const std::string good = Png(8, 6);
    server.Serve("/good.png", Answer(200, good, "image/png"));
    server.Serve("/gone.png", Answer(404, "not here", "text/plain"));
    server.Serve("/page.png", Answer(200, "<html>an error page</html>", "text/html"));
    server.Serve("/wide.png", Answer(200, Png(MoreGamesImageCache::kMaxSide + 1, 1), "image/png"));
    // Enough repeats to pass the size limit whatever the picture's size: with a limit of 1000 and
    // a body of 300 bytes, 1000 / 300 + 1 = 4 repeats make 1200.
    server.Serve("/heavy.png", Answer(200, good, "image/png", MoreGamesImageCache::kMaxBytes / good.size() + 1));

    ASSERT_TRUE(DownloadInto(0, "/good.png"));
    const std::optional<std::vector<std::uint8_t>> kept = cache.Load(0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), good);
    ASSERT_TRUE(cache.LoadPicture(0));
    EXPECT_EQ(cache.LoadPicture(0)->width, 8);

    // Slot 0 shows that a bad answer does not replace a kept picture, slot 1 that it leaves no
    // file behind. The last path was never given to the server.
    for (const char* path : {"/gone.png", "/page.png", "/wide.png", "/heavy.png", "/nothing-served"}) {
        EXPECT_FALSE(DownloadInto(0, path)) << path;
        EXPECT_FALSE(DownloadInto(1, path)) << path;
        EXPECT_EQ(cache.Load(0), kept) << path;
        EXPECT_FALSE(files.Exists(cache.PathFor(1))) << path;
    }
    EXPECT_EQ(cache.CountCached(), 1);
}

}  // namespace
}  // namespace zubo
