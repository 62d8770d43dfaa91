#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zubo {

class GlSharedContext;
class NativeWindow;

// GL work done on a thread of its own, on a context that shares the window's textures, while the
// window's thread does something else: the first frame's uploads and part of its drawing states
// beside the driver building the others. Work the window's thread needs done first (the shaders)
// can be run there and waited for. The thread starts making its context at once, so that is done
// by the time the work comes.
class GlUploadThread {
public:
    // Null, with the reason, when the window's EGL cannot share a context. On the window's thread.
    static std::unique_ptr<GlUploadThread> Start(const NativeWindow& window, std::string& error);
    ~GlUploadThread();
    GlUploadThread(const GlUploadThread&) = delete;
    GlUploadThread& operator=(const GlUploadThread&) = delete;

    // Hands work over, run in the order posted; not after Wait. Returns its place in that order
    // (from 1), for WaitForRun; 0 when refused.
    std::size_t Post(std::function<void()> work);
    // Posts work and returns once it has run: false, the work not run, when the context could not
    // be made or the thread was told to finish.
    bool Run(std::function<void()> work);
    // How many pieces of work were posted so far.
    std::size_t posted();
    // Waits until the first `count` pieces of work posted have run; false when the thread stopped
    // before (its context could not be made).
    bool WaitForRun(std::size_t count);
    // Waits for the thread to finish. True when all the work posted ran and is complete on the
    // GPU; false when none was posted or the context could not be made, and none of it ran.
    bool Wait();
    // Why the context could not be made, after Wait returned false.
    const std::string& error() const { return error_; }

private:
    explicit GlUploadThread(std::unique_ptr<GlSharedContext> context);
    void Main();

    std::unique_ptr<GlSharedContext> context_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> work_;
    std::size_t postedCount_ = 0;
    std::condition_variable progress_;
    std::size_t done_ = 0;
    bool stopped_ = false;
    bool quit_ = false;
    bool ran_ = false;
    std::string error_;
    std::thread thread_;
};

}  // namespace zubo
