/*
 * Turns the command line into one run of the game and that run's exit status. The first argument
 * decides the way: none, or one that starts with a dash, leads to the window, while a plain word
 * picks a headless run. Each way reads its own options in one pass, stops at the first bad one
 * with a message on stderr and status 2, and starts the game only once all of them hold. The
 * headless runs print their result on stdout as a single JSON line, so errors must stay off that
 * stream for a program reading it.
 */
#include "app/Bot.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/TempFolder.h"
#include "app/WindowGame.h"
#include "platform/DeviceInfo.h"
#include "platform/StopSignals.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the text follows a
// mistake.
void PrintUsage(std::FILE* out) {
    std::fprintf(
        out,
        "Zubo %s, a number puzzle\n"
        "usage: zubo [--scene NAME] [--size WxH] [--seed S] [--log]\n"
        "                                   play in a window, from the loading scene or from scene NAME\n"
        "                                   (the mouse is the finger, Escape is back)\n"
        "       zubo --script FILE [--screenshot OUT.png] [--size WxH]\n"
        "                                   play a script in a window, print its outcome, save the last frame\n"
        "       zubo --version | --help\n"
        "       zubo script FILE [--data DIR]\n"
        "                                   play a scripted session headless, print its outcome as JSON\n"
        "       zubo bot --games N [--seed S] [--mode normal|rotate] [--data DIR] [--log]\n"
        "                                   play N games headless, print one JSON line of figures\n"
        "--data DIR plays on that data folder and keeps it (else a temporary one)\n"
        "SIGTERM, SIGINT or SIGHUP: the game saves and quits as a closed window does, exit status 0\n"
        "for benchmarks: --uncapped (no frame limiter), --frames N (stop after N frames),\n"
        "                --report-first-frame (say so on stdout when the first frame is shown)\n",
        zubo::DeviceInfo::appVersion().c_str());
}

// Returns the status as well as printing, so a caller can leave with `return Fail(...)`.
int Fail(const std::string& message) {
    std::fprintf(stderr, "zubo: %s\n", message.c_str());
    return 2;
}

int UnknownOption(const std::string& flag) {
    std::fprintf(stderr, "zubo: unknown option %s\n", flag.c_str());
    PrintUsage(stderr);
    return 2;
}

// Asked before the value is fetched, so an unknown flag at the end of the line is reported as
// unknown and not as missing its value.
bool TakesValue(const std::string& flag, std::initializer_list<const char*> known) {
    for (const char* name : known)
        if (flag == name) return true;
    return false;
}

// Reads argv[2] as the script's path without a check, so the caller must have made sure there are
// at least three arguments. Options start after it, at index 3.
int RunScript(int argc, char** argv) {
    std::string dataFolder;
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag != "--data") return UnknownOption(flag);
        if (i + 1 >= argc) return Fail("missing value after " + flag);
        // The increment steps over the value, so the loop's own one lands on the next flag. A
        // repeated flag overwrites the earlier value.
        dataFolder = argv[++i];
    }
    std::string error;
    std::optional<zubo::Script> script = zubo::Script::Load(argv[2], error);
    if (!script) return Fail(error);
    zubo::ScriptRunner runner(std::move(*script));
    if (!dataFolder.empty()) runner.UseDataFolder(dataFolder);
    nlohmann::ordered_json outcome;
    if (!runner.Run(outcome, error)) return Fail(error);
    // Indent -1 keeps the JSON on one line, and the replace handler swaps invalid UTF-8 for a
    // replacement character where the default would throw.
    std::cout << outcome.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

// Takes the whole text as a decimal within low and high, both included, and writes out only on
// success. With a range of 1 to 10, "7" passes, "7x" fails because the end stops at the x, ""
// fails because no digit was read, and "11" fails the range.
bool ParseNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so a leftover value would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

int RunBot(int argc, char** argv) {
    zubo::Bot::Options options;
    bool haveGames = false;
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--log") {
            options.echoLog = true;
            continue;
        }
        if (!TakesValue(flag, {"--games", "--seed", "--mode", "--data"})) return UnknownOption(flag);
        if (i + 1 >= argc) return Fail("missing value after " + flag);
        const char* value = argv[++i];
        long long number = 0;
        // Flag and value are tested together, so a bad value falls through the chain to the last
        // else: `--games 0` matches no branch and is reported there. The upper limit also keeps
        // the cast to int exact.
        if (flag == "--games" && ParseNumber(value, 1, 1000000, number)) {
            options.games = static_cast<int>(number);
            haveGames = true;
        } else if (flag == "--seed" && ParseNumber(value, 0, 0x7fffffffffffffffLL, number)) {
            options.seed = static_cast<std::uint64_t>(number);
        } else if (flag == "--data") {
            options.dataFolder = value;
        } else if (flag == "--mode" && (std::strcmp(value, "normal") == 0 || std::strcmp(value, "rotate") == 0)) {
            options.rotateMode = std::strcmp(value, "rotate") == 0;
        } else {
            return Fail("bad bot option " + flag + " " + value);
        }
    }
    if (!haveGames) return Fail("bot needs --games N");
    // Declared outside the if and before the bot, so the folder object outlives the bot that plays
    // in it.
    std::optional<zubo::TempFolder> folder;
    if (options.dataFolder.empty()) {
        folder.emplace();
        if (folder->path().empty()) return Fail("cannot make a temporary data folder");
        options.dataFolder = folder->path();
    }
    zubo::Bot bot(options);
    const zubo::Bot::Totals t = bot.Play();
    nlohmann::ordered_json line;
    line["games"] = t.games;
    line["moves"] = t.moves;
    // A run can end with no game counted; the guard gives 0.0 where the division would give a NaN,
    // which the JSON library prints as null.
    line["meanScore"] = t.games > 0 ? static_cast<double>(t.scoreSum) / t.games : 0.0;
    line["bestScore"] = t.bestScore;
    line["violations"] = t.violations;
    if (!bot.lastViolation().empty()) line["lastViolation"] = bot.lastViolation();
    line["seen"] = t.seen;
    line["wallSeconds"] = t.wallSeconds;
    // The plain rates divide by the whole run's time, the InMoves ones by the time spent in moves:
    // 1000 moves in 4 seconds, 2.5 of them in moves, give 250 and 400.
    line["movesPerSecond"] = t.wallSeconds > 0 ? static_cast<double>(t.moves) / t.wallSeconds : 0.0;
    line["framesPerSecond"] = t.wallSeconds > 0 ? static_cast<double>(t.frames) / t.wallSeconds : 0.0;
    line["frames"] = t.frames;
    line["moveSeconds"] = t.moveSeconds;
    line["moveFrames"] = t.moveFrames;
    line["movesPerSecondInMoves"] = t.moveSeconds > 0 ? static_cast<double>(t.moves) / t.moveSeconds : 0.0;
    line["framesPerSecondInMoves"] = t.moveSeconds > 0 ? static_cast<double>(t.moveFrames) / t.moveSeconds : 0.0;
    if (t.stopSignal != 0) line["stopSignal"] = zubo::StopSignals::Name(t.stopSignal);
    std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Violations alone make the status 1, after the figures are printed; a stop by signal doesn't
    // change it.
    return t.violations == 0 ? 0 : 1;
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is no number. A failure leaves out as it was.
bool ParseSize(const char* text, zubo::Vec2& out) {
    const char* x = std::strchr(text, 'x');
    if (x == nullptr) return false;
    // Copied out because ParseNumber needs its text to end where the number does.
    const std::string width(text, x);
    long long w = 0, h = 0;
    if (!ParseNumber(width.c_str(), 64, 16384, w) || !ParseNumber(x + 1, 64, 16384, h)) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

int RunWindow(int argc, char** argv) {
    zubo::WindowGame::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--log") {
            options.echoLog = true;
            continue;
        }
        if (flag == "--uncapped") {
            options.uncapped = true;
            continue;
        }
        if (flag == "--report-first-frame") {
            options.reportFirstFrame = true;
            continue;
        }
        if (!TakesValue(flag, {"--scene", "--size", "--script", "--screenshot", "--seed", "--frames"}))
            return UnknownOption(flag);
        if (i + 1 >= argc) return Fail("missing value after " + flag);
        const char* value = argv[++i];
        long long number = 0;
        if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--size") {
            if (!ParseSize(value, options.size))
                return Fail(std::string("bad size ") + value + " (want WxH, e.g. 540x960)");
        } else if (flag == "--script") {
            options.scriptPath = value;
        } else if (flag == "--screenshot") {
            options.screenshotPath = value;
        } else if (flag == "--seed" && ParseNumber(value, 0, 0x7fffffffffffffffLL, number)) {
            options.seed = static_cast<std::uint64_t>(number);
        } else if (flag == "--frames" && ParseNumber(value, 1, 100000000, number)) {
            // Zero is refused above because in the options it means no limit; leaving the flag out
            // says that.
            options.frameLimit = static_cast<int>(number);
        } else {
            return Fail("bad option " + flag + " " + value);
        }
    }
    // Checked after the loop, since the two flags may come in either order.
    if (!options.screenshotPath.empty() && options.scriptPath.empty()) return Fail("--screenshot needs --script FILE");
#ifdef ZUBO_HAS_WINDOW
    return zubo::WindowGame::Run(options);
#else
    std::fprintf(stderr, "zubo: this build has no window; run `zubo script FILE` or `zubo bot --games N`\n");
    return 1;
#endif
}

}  // namespace

// The game throws nothing; what could still escape is an allocation failure, which ends the run anyway.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    zubo::StopSignals::Install();
    // The count is tested first because argv[1] is null without arguments. An empty first argument
    // has no dash and ends as unknown below.
    if (argc < 2 || argv[1][0] == '-') {
        // Seen only in first place: after another option, `--help` reaches the window's parser and
        // is an unknown option there.
        if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
            std::printf("zubo %s\n", zubo::DeviceInfo::appVersion().c_str());
            return 0;
        }
        return RunWindow(argc, argv);
    }
    if (std::strcmp(argv[1], "script") == 0) {
        if (argc < 3) return Fail("script needs exactly one FILE");
        return RunScript(argc, argv);
    }
    if (std::strcmp(argv[1], "bot") == 0) return RunBot(argc, argv);
    std::fprintf(stderr, "zubo: unknown argument '%s'\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
