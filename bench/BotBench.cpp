// The bot's speed: `zubo bot --games 20 --seed 1` run several times, each run one process, and the
// figures its line prints: moves per second in the moves alone (from a move's first gesture frame
// until the player may move again) and over the whole run (start-up and game overs in it), with
// frames per second for both, and the process's CPU time beside its wall time (what the run spent
// waiting, on the disk for one). Prints the median, least and most of the runs; nothing is asserted.
// Build it in Release for figures worth reading.
//
// usage: bot_bench [--runs N] [--games N] [--zubo PATH]
#include "platform/DataFolders.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    int runs = 5;
    int games = 20;
    std::string zubo;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// The bot's JSON line with the process's CPU seconds added as "cpuSeconds", or an empty object when it failed.
nlohmann::json RunBot(const Options& o) {
    int fds[2];
    if (::pipe(fds) != 0) return nlohmann::json::object();
    const std::string games = std::to_string(o.games);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        const char* argv[] = {o.zubo.c_str(), "bot", "--games", games.c_str(), "--seed", "1", nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv));
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bot_bench: the bot exited with %d: %s\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                     out.c_str());
        return nlohmann::json::object();
    }
    nlohmann::json line = nlohmann::json::parse(out, nullptr, false);
    if (!line.is_object()) return nlohmann::json::object();
    line["cpuSeconds"] = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return line;
}

struct Spread {
    std::vector<double> v;
    void Add(const nlohmann::json& line, const char* key) {
        if (line.contains(key) && line[key].is_number()) v.push_back(line[key].get<double>());
    }
    void Print(const char* name, const char* target) const {
        if (v.empty()) return;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        std::printf("  %-44s median %9.1f  (%.1f-%.1f)  %s\n", name, s[s.size() / 2], s.front(), s.back(), target);
    }
};

bool Parse(int argc, char** argv, Options& o) {
    o.zubo = zubo::DataFolders::ExecutableFolder() + "/../app/zubo";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs" && (o.runs = std::atoi(argv[i + 1])) > 0) continue;
        if (flag == "--games" && (o.games = std::atoi(argv[i + 1])) > 0) continue;
        if (flag != "--zubo") return false;
        o.zubo = argv[i + 1];
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: bot_bench [--runs N] [--games N] [--zubo PATH]\n");
        return 2;
    }
    Spread perMove, whole, framesPerMove, framesWhole, wall, cpu, moves;
    for (int i = 0; i < o.runs; ++i) {
        const nlohmann::json line = RunBot(o);
        perMove.Add(line, "movesPerSecondInMoves");
        whole.Add(line, "movesPerSecond");
        framesPerMove.Add(line, "framesPerSecondInMoves");
        framesWhole.Add(line, "framesPerSecond");
        wall.Add(line, "wallSeconds");
        cpu.Add(line, "cpuSeconds");
        moves.Add(line, "moves");
    }
    if (perMove.v.empty()) return 1;
    std::printf("bot_bench: zubo bot --games %d --seed 1, %zu runs, each its own process\n", o.games, perMove.v.size());
    perMove.Print("moves/s, in the moves alone", "(target >= 2000)");
    whole.Print("moves/s, whole run (start-up, game overs)", "(target >= 2000)");
    framesPerMove.Print("frames/s, in the moves alone", "");
    framesWhole.Print("frames/s, whole run", "");
    wall.Print("wall seconds per run", "");
    cpu.Print("CPU seconds per run (user + system)", "");
    moves.Print("moves per run", "");
    return 0;
}
