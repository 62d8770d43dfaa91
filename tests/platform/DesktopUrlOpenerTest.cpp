/*
 * Launches the desktop opener against a fake xdg-open script, so a test can compare what a started
 * program receives with the address it passed in. The fixture writes the script and puts its
 * folder first on PATH; a test then calls Open and polls for the file that the script renames into
 * place. Refusals are checked from both ends, by the false return and by that file staying absent.
 * A scan of /proc shows whether ended children are still waiting to be reaped.
 */
#include "platform/DebugLog.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zubo {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Children of this process that ended and were not reaped.
int Zombies() {
    int count = 0;
    std::error_code ec;
    // With the error code given, a /proc that cannot be opened yields an empty range, so the count
    // is 0 instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Many entries here are not processes, and a process may end between the listing and the
        // read; both fail to give a line and are skipped.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its closing parenthesis.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        if (rest >> state >> parent && state == 'Z' && parent == ::getpid()) ++count;
    }
    return count;
}

// A PATH whose first folder holds a fake xdg-open that writes each argument it got, NUL-ended, to a file.
class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    DesktopUrlOpenerTest() {
        const std::string script = folder / "xdg-open";
        // The script fills a .part file and renames it last, so a poll that sees the final name
        // sees complete contents. Its first redirection creates the file even when there are no
        // arguments. The temporary stream closes at the end of this statement, before anything can
        // run the script.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out='"
                              << argsFile()
                              << "'\n"
                                 ": > \"$out.part\"\n"
                                 "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                                 "mv \"$out.part\" \"$out\"\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // The old PATH stays behind the fake folder because the script itself needs mv.
        pathOverride.emplace("PATH", folder.path() + ":" + (path ? path : "/usr/bin:/bin"));
        log.SetEcho(false);
    }

    std::string argsFile() const { return folder / "args"; }

    // The arguments the fake opener got; nullopt if it never ran.
    std::optional<std::vector<std::string>> Arguments(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        // Open does not hand back the child's output, so the result is awaited by polling. A file
        // without arguments gives an empty vector, which differs from the nullopt of a timeout.
        const auto deadline = Clock::now() + wait;
        while (!fs::exists(argsFile()) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!fs::exists(argsFile())) return std::nullopt;
        std::ifstream in(argsFile(), std::ios::binary);
        std::vector<std::string> args;
        std::string arg;
        while (std::getline(in, arg, '\0')) args.push_back(arg);
        return args;
    }

    testing::TempFolder folder;
    std::optional<testing::EnvOverride> pathOverride;
    DebugLog log;
    // Built from log, so it must be declared after it. It also exists before the constructor body
    // changes PATH, so the tests depend on PATH being read when Open runs.
    DesktopUrlOpener opener{log};
};

TEST_F(DesktopUrlOpenerTest, AnAddressArrivesAsOneArgumentUnchanged) {
    const std::string urls[] = {
        R"(https://zubo.example/a page;rm -rf ~ $(touch pwned) `id` "q" 'q' & x|y > z)",
        "market://details?id=com.zubo.other",
    };
    for (const std::string& url : urls) {
        std::error_code ec;
        // Without this the second round would find the first round's file and compare the wrong
        // address.
        fs::remove(argsFile(), ec);
        EXPECT_TRUE(opener.Open(url)) << url;
        EXPECT_EQ(Arguments(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    // A shell expanding the first address would run touch and leave this file in its working
    // directory.
    EXPECT_FALSE(fs::exists("pwned"));
    // Each opener was reaped as it ended.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Zombies() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Zombies(), 0);
}

TEST_F(DesktopUrlOpenerTest, OnlyWebAndStoreAddressesGoOut) {
    // The explicit length 22 is the 21 visible characters plus the NUL, which a plain literal
    // would drop. The last entry is 21 characters over the limit.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "xdg-open",
        "",
        "https://zubo.example/\nsecond line",
        std::string("https://zubo.example/\0", 22),
        "https://zubo.example/" + std::string(DesktopUrlOpener::kMaxLength, 'a'),
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_FALSE(DesktopUrlOpener::Problem(url).empty()) << url;
    }
    // Proving absence costs the whole wait, hence 300 ms here and not ten seconds.
    EXPECT_FALSE(Arguments(std::chrono::milliseconds(300)));
    EXPECT_TRUE(log.Contains("refused an address"));
    for (const char* url : {"http://a.example", "HTTPS://a.example", "market://details?id=x"})
        EXPECT_EQ(DesktopUrlOpener::Problem(url), "") << url;
}

TEST(DesktopUrlOpener, AMissingOpenerIsAFalseReturn) {
    DebugLog log;
    log.SetEcho(false);
    // The second argument replaces the program to start; a name that no PATH folder holds makes
    // the start itself fail.
    DesktopUrlOpener opener(log, "zubo-test-no-such-opener");
    EXPECT_FALSE(opener.Open("https://zubo.example/"));
    EXPECT_TRUE(log.Contains("cannot start zubo-test-no-such-opener"));
}

}  // namespace
}  // namespace zubo
