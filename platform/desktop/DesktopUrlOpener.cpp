#include "platform/desktop/DesktopUrlOpener.h"

#include "platform/DebugLog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace zubo {

namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// The opener may live as long as the browser it started: a thread of its own waits for it, so it never
// lingers as a zombie and nothing of the game waits.
void ReapLater(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

class SpawnSetup {
public:
    SpawnSetup() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
        // Its output is not the game's (a script's outcome goes to stdout); its errors may tell the player why.
        ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        // The browser starts with no signal blocked and the stop signals at their defaults.
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&attributes_);
        ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(DebugLog& log, std::string program) : log_(log), program_(std::move(program)) {}

std::string DesktopUrlOpener::Problem(std::string_view url) {
    if (url.size() > kMaxLength) return "longer than " + std::to_string(kMaxLength) + " characters";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "holds a control character";
    }
    if (!HasScheme(url, "http:") && !HasScheme(url, "https:") && !HasScheme(url, "market:"))
        return "not a web or store address";
    return {};
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (const std::string problem = Problem(url); !problem.empty()) {
        log_.Log("DesktopUrlOpener: refused an address (" + problem + ")");
        return false;
    }
    const SpawnSetup setup;
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program.c_str(), setup.actions(), setup.attributes(), argv, environ);
    if (error != 0) {
        log_.Log("DesktopUrlOpener: cannot start " + program_ + ": " + std::strerror(error));
        return false;
    }
    ReapLater(child);
    return true;
}

}  // namespace zubo
