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

bool GlUploadThread::Run(std::function<void()> work) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (hasWork_ || quit_) return false;
    now_ = std::move(work);
    nowPending_ = true;
    posted_.notify_one();
    ranNow_.wait(lock, [this] { return !nowPending_; });
    return nowRan_;
}

void GlUploadThread::Post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasWork_) return;
        work_ = std::move(work);
        hasWork_ = true;
    }
    posted_.notify_one();
}

bool GlUploadThread::Wait() {
    {
        // Nothing posted: the thread has nothing to wait for.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!hasWork_) quit_ = true;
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
        posted_.wait(lock, [this] { return nowPending_ || hasWork_ || quit_; });
        if (!nowPending_) break;
        if (current) {
            lock.unlock();
            now_();
            lock.lock();
        }
        now_ = nullptr;
        nowRan_ = current;
        nowPending_ = false;
        ranNow_.notify_all();
    }
    if (!current) {
        error_ = error;
        return;
    }
    if (hasWork_) {
        std::function<void()> work = std::move(work_);
        lock.unlock();
        work();
        ran_ = true;
    }
    context_->End();
}

}  // namespace zubo
