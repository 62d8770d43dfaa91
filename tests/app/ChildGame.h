#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zubo::testing {

// The game's program run as a child process, its stdout and stderr going to files, so a test can
// signal or kill it at any moment and read what it said up to then.
class ChildGame {
public:
    ChildGame(const std::vector<std::string>& args, std::string out, std::string err)
        : out_(std::move(out)), err_(std::move(err)) {
        // Emptied here, not in the child: a child killed before it gets to its redirections would
        // otherwise leave the last run's output standing as its own.
        Empty(out_);
        Empty(err_);
        pid_ = ::fork();
        if (pid_ != 0) return;
        Redirect(out_, STDOUT_FILENO);
        Redirect(err_, STDERR_FILENO);
        std::vector<char*> argv;
        static std::string program = ZUBO_PROGRAM;
        argv.push_back(program.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ~ChildGame() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    void Signal(int signal) { ::kill(pid_, signal); }

    // The wait status once it ended; a child still running after the watchdog's limit is killed and the
    // test fails, so nothing here can hang.
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "the game did not end within " << limit.count() << " ms; killed";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        reaped_ = true;
        return status;
    }
    // True if it ended by itself (reaped), false while it runs.
    bool Ended(int& status) {
        if (reaped_) return true;
        reaped_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
        return reaped_;
    }

    std::string out() const { return Slurp(out_); }
    std::string err() const { return Slurp(err_); }

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    static void Empty(const std::string& path) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0) ::close(file);
    }
    static void Redirect(const std::string& path, int fd) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0) ::dup2(file, fd);
    }

    std::string out_, err_;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace zubo::testing
