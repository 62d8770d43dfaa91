#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zubo {

class GlSharedContext;
class NativeWindow;

// One piece of GL work done on a thread of its own, on a context that shares the window's
// textures, while the window's thread does something else: the first frame's uploads beside the
// driver building its drawing state. Work that must be done first (the shaders) can be run there
// and waited for. The thread starts making its context at once, so that is done by the time the
// work comes.
class GlUploadThread {
public:
    // Null, with the reason, when the window's EGL cannot share a context. On the window's thread.
    static std::unique_ptr<GlUploadThread> Start(const NativeWindow& window, std::string& error);
    ~GlUploadThread();
    GlUploadThread(const GlUploadThread&) = delete;
    GlUploadThread& operator=(const GlUploadThread&) = delete;

    // Runs work there before the posted work and returns once it is done: false, the work not
    // run, when the context could not be made or the work was already posted.
    bool Run(std::function<void()> work);
    // Hands the work over; once only.
    void Post(std::function<void()> work);
    // Waits for the thread to finish. True when the work ran and is complete on the GPU; false
    // when none was posted or the context could not be made, and the work did not run.
    bool Wait();
    // Why the context could not be made, after Wait returned false.
    const std::string& error() const { return error_; }

private:
    explicit GlUploadThread(std::unique_ptr<GlSharedContext> context);
    void Main();

    std::unique_ptr<GlSharedContext> context_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable ranNow_;
    std::function<void()> now_;  // Run's work, while it waits
    bool nowPending_ = false;
    bool nowRan_ = false;
    std::function<void()> work_;
    bool hasWork_ = false;
    bool quit_ = false;
    bool ran_ = false;
    std::string error_;
    std::thread thread_;
};

}  // namespace zubo
