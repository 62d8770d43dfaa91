/*
 * Runs CurlDownloader against an HTTP server on the local machine and checks results, limits, the
 * timeout, callback timing and shutdown. Get only queues a transfer, which proceeds in the
 * background; its callback runs later, inside a Poll on the calling thread, so the tests share
 * plain variables with callbacks without locks. Nothing is delivered unless someone polls, and for
 * that reason each wait for a result is a loop with a deadline. The server takes an Answer per
 * path, made by the small helpers at the top.
 */
#include "platform/PngCodec.h"
#include "platform/Texture.h"
#include "platform/desktop/CurlDownloader.h"
#include "tests/platform/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace zubo {
namespace {

using testing::LocalHttpServer;
using Clock = std::chrono::steady_clock;

// Far beyond any transfer of these tests: a wait that reaches it fails the test instead of hanging it.
constexpr auto kWatchdog = std::chrono::seconds(20);

std::string SmallPng() {
    Texture picture(3, 2);
    // The cast wraps at 256, so neighbouring bytes differ widely and a damaged picture would not
    // look the same.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 37 + 5);
    const std::vector<std::uint8_t> bytes = PngCodec::Encode(picture, true);
    // Built from a range because a PNG contains zero bytes, at which a C string would end.
    return std::string(bytes.begin(), bytes.end());
}

// The body is sent repeat times over, so a huge answer needs little memory. With sendLength off
// the size is not announced and the downloader can only find out by counting what arrives.
LocalHttpServer::Answer Page(std::string body, std::size_t repeat = 1, bool sendLength = true) {
    LocalHttpServer::Answer a;
    a.body = std::move(body);
    a.repeat = repeat;
    a.sendLength = sendLength;
    return a;
}

LocalHttpServer::Answer Status(int status, std::string location = "") {
    LocalHttpServer::Answer a;
    a.status = status;
    a.location = std::move(location);
    return a;
}

LocalHttpServer::Answer Stall() {
    LocalHttpServer::Answer a;
    a.stall = true;
    return a;
}

// A caller that gives only a timeout keeps the default size cap.
DownloadLimits Limits(double seconds, std::size_t bytes = DownloadLimits{}.maxBytes) {
    DownloadLimits limits;
    limits.timeoutSeconds = seconds;
    limits.maxBytes = bytes;
    return limits;
}

// Polls until the request's callback ran; nullopt if the watchdog ran out first.
std::optional<DownloadResult> Fetch(Downloader& downloader, const std::string& url, DownloadLimits limits = {}) {
    std::optional<DownloadResult> got;
    downloader.Get(url, limits, [&](const DownloadResult& r) { got = r; });
    const auto deadline = Clock::now() + kWatchdog;
    while (!got && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        downloader.Poll();
    }
    return got;
}

class CurlDownloaderTest : public ::testing::Test {
protected:
    // Declared before the downloader, so at teardown the downloader goes first and the server is
    // still there while transfers are dropped.
    LocalHttpServer server;
    CurlDownloader downloader;
};

TEST_F(CurlDownloaderTest, APictureComesThroughIntact) {
    const std::string png = SmallPng();
    LocalHttpServer::Answer picture = Page(png);
    picture.contentType = "image/png";
    server.Serve("/logo.png", picture);
    const std::optional<DownloadResult> r = Fetch(downloader, server.Url("/logo.png"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->httpStatus, 200);
    EXPECT_EQ(r->body, png);
    EXPECT_EQ(r->contentType, "image/png");
    EXPECT_EQ(downloader.pending(), 0u);
}

TEST_F(CurlDownloaderTest, FailuresSayWhy) {
    constexpr std::size_t kCap = 64 * 1024;
    const std::string chunk(16 * 1024, 'x');
    server.Serve("/gone", Status(404));
    // 640 pieces of 16 KiB make 10 MiB against a cap of 64 KiB.
    server.Serve("/huge-declared", Page(chunk, 640));
    server.Serve("/huge-streamed", Page(chunk, 640, false));
    // Exactly as long as the cap: the limit is inclusive, and only a byte more would fail.
    server.Serve("/just-fits", Page(std::string(kCap, 'y'), 1, false));
    server.Serve("/to-file", Status(302, "file:///etc/passwd"));
    // Each hop points to the next and hop4 answers. From /hop0 that makes four redirects;
    // /hop1-start jumps to /hop2 and so needs three, the most that are followed.
    for (int i = 0; i < 4; ++i) server.Serve("/hop" + std::to_string(i), Status(302, "/hop" + std::to_string(i + 1)));
    server.Serve("/hop4", Page("arrived"));
    server.Serve("/hop1-start", Status(301, "/hop2"));

    struct Case {
        std::string url;
        bool ok;
        std::string error;  // a part of it
    };
    // "onnect" matches the message with either a capital or a small c. The file scheme is refused
    // both when asked for directly and when a redirect leads to it.
    const Case cases[] = {
        {server.Url("/gone"), false, "HTTP 404"},
        {server.Url("/huge-declared"), false, "larger than 65536 bytes"},
        {server.Url("/huge-streamed"), false, "larger than 65536 bytes"},
        {server.Url("/just-fits"), true, ""},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/x", false, "onnect"},
        {"file:///etc/passwd", false, "not supported"},
        {server.Url("/to-file"), false, "not supported"},
        {server.Url("/hop0"), false, "redirects"},  // four hops, one too many
        {server.Url("/hop1-start"), true, ""},      // three hops
    };
    for (const Case& c : cases) {
        const std::optional<DownloadResult> r = Fetch(downloader, c.url, Limits(10, kCap));
        ASSERT_TRUE(r) << c.url;
        EXPECT_EQ(r->ok, c.ok) << c.url << ": " << r->error;
        EXPECT_NE(r->error.find(c.error), std::string::npos) << c.url << ": " << r->error;
        // A failed download hands over no body, not even the part that had arrived before the cap
        // was hit.
        EXPECT_TRUE(r->ok || r->body.empty()) << c.url;
    }
    // The streamed answer was cut off near the cap, not read to its end.
    EXPECT_LT(server.bodyBytesSent(), 640u * chunk.size());
}

TEST_F(CurlDownloaderTest, AServerThatStallsFailsByTheTimeout) {
    server.Serve("/slow", Stall());
    const auto started = Clock::now();
    const std::optional<DownloadResult> r = Fetch(downloader, server.Url("/slow"), Limits(0.3));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "timed out after 0.3 s");
    // No status line ever came, so there is no HTTP status to report.
    EXPECT_EQ(r->httpStatus, 0);
    // Loose on purpose for a slow machine, yet well below the watchdog.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
}

TEST_F(CurlDownloaderTest, ACallbackRunsInAPollNeverInsideGet) {
    server.Serve("/a", Page("first"));
    server.Serve("/b", Page("second"));
    std::vector<std::string> order;
    bool secondRanInsideGet = false;
    bool inside = false;
    downloader.Get(server.Url("/a"), {}, [&](const DownloadResult& r) {
        order.push_back(r.body);
        // The flag is up only while the nested Get runs, so a callback made from inside that call
        // would record true. The nested callback may outlive this one and therefore uses nothing
        // but the test's own variables.
        inside = true;
        downloader.Get(server.Url("/b"), {}, [&](const DownloadResult& s) {
            secondRanInsideGet = inside;
            order.push_back(s.body);
        });
        inside = false;
    });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(downloader.pending(), 1u);
    // Finished on the worker long before anyone asks: still nothing runs until the poll.
    const auto deadline = Clock::now() + kWatchdog;
    while (server.requests() < 1 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The request has reached the server; this gives the transfer time to finish, so that a
    // callback run without a poll would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(order.empty());
    while (order.size() < 2 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        downloader.Poll();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(secondRanInsideGet);
    EXPECT_EQ(downloader.pending(), 0u);
}

TEST(CurlDownloader, DestructionMidTransferIsPromptAndRunsNoCallback) {
    LocalHttpServer server;
    server.Serve("/slow", Stall());
    // 1 KiB sent 2^20 times is 1 GiB, so this answer keeps data flowing while the other transfer
    // sits idle. Destruction has to cut off both kinds.
    server.Serve("/endless", Page(std::string(1024, 'z'), 1u << 20, false));
    int callbacks = 0;
    auto downloader = std::make_unique<CurlDownloader>();
    for (const char* path : {"/slow", "/endless"})
        downloader->Get(server.Url(path), Limits(60, std::size_t{64} << 20),
                        [&](const DownloadResult&) { ++callbacks; });
    const auto deadline = Clock::now() + kWatchdog;
    while (server.requests() < 2 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.requests(), 2);
    const auto started = Clock::now();
    downloader.reset();
    // Far below the 60 s timeout given to both transfers, so the destructor must abort them and
    // cannot simply wait for them to end.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace zubo
