/*
 * Runs posted pieces of GL work, one after another, on a thread that holds a shared context. Post
 * queues the work under the mutex and wakes Main, which counts each finished piece in `done_`;
 * WaitForRun compares that count with the position Post returned. Wait and the destructor set
 * `quit_` and join, after the queue has been emptied or the context has failed.
 */
#include "platform/native/GlUploadThread.h"

#include "platform/native/GlSharedContext.h"

#include <utility>

namespace zubo {

std::unique_ptr<GlUploadThread> GlUploadThread::Start(const NativeWindow& window, std::string& error) {
    std::unique_ptr<GlSharedContext> context = GlSharedContext::Create(window, error);
    if (!context) return nullptr;
    return std::unique_ptr<GlUploadThread>(new GlUploadThread(std::move(context)));
}

GlUploadThread::GlUploadThread(std::unique_ptr<GlSharedContext> context) : context_(std::move(context)) {
    // Started in the body, when the members Main uses have all been built.
    thread_ = std::thread([this] { Main(); });
}

GlUploadThread::~GlUploadThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    posted_.notify_one();
    if (thread_.joinable()) thread_.join();
}

std::size_t GlUploadThread::Post(std::function<void()> work) {
    std::size_t position = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (quit_) return 0;
        work_.push_back(std::move(work));
        position = ++postedCount_;
    }
    posted_.notify_one();
    return position;
}

bool GlUploadThread::Run(std::function<void()> work) {
    const std::size_t position = Post(std::move(work));
    return position != 0 && WaitForRun(position);
}

std::size_t GlUploadThread::posted() {
    std::lock_guard<std::mutex> lock(mutex_);
    return postedCount_;
}

bool GlUploadThread::WaitForRun(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    // For position 3 this waits until `done_` is 3. `stopped_` ends the wait when the thread gives
    // up, and the count then tells which it was.
    progress_.wait(lock, [this, count] { return done_ >= count || stopped_; });
    return done_ >= count;
}

bool GlUploadThread::Wait() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    posted_.notify_one();
    if (thread_.joinable()) thread_.join();
    return ran_;
}

void GlUploadThread::Main() {
    std::string error;
    const bool current = context_->Begin(error);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return !work_.empty() || quit_; });
        // After `quit_` the loop goes on until the queue is empty. Without a context it leaves at
        // once and queued work is dropped.
        if (work_.empty() || !current) break;
        std::function<void()> work = std::move(work_.front());
        work_.pop_front();
        // Unlocked while the work runs, so other threads can post meanwhile.
        lock.unlock();
        work();
        lock.lock();
        ran_ = true;
        ++done_;
        progress_.notify_all();
    }
    if (!current) error_ = error;
    stopped_ = true;
    progress_.notify_all();
    lock.unlock();
    // End finishes the GPU work before the thread exits, so joining in Wait covers that too.
    if (current) context_->End();
}

}  // namespace zubo
