#include "platform/StoreWriter.h"

#include <utility>

#include <csignal>

#include <pthread.h>

namespace zubo {

StoreWriter::StoreWriter(std::string path) : path_(std::move(path)) {
    // The thread starts with every signal blocked, as it inherits the mask: a stop signal is handled by the
    // game's thread, whose loop looks for it, and never cuts into a write.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread_ = std::thread([this] { Run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t StoreWriter::Submit(std::string text, AtomicFile::InterruptHook interrupt) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
        interrupt_ = std::move(interrupt);
        ticket = queued_ = ++tickets_;
    }
    wake_.notify_one();
    return ticket;
}

void StoreWriter::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !text_ && !writing_; });
}

bool StoreWriter::Idle() const {
    std::lock_guard lock(mutex_);
    return !text_ && !writing_;
}

std::optional<StoreWriter::Result> StoreWriter::TakeResult() {
    std::lock_guard lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

void StoreWriter::Run() {
    // A rename whose entry in the folder is not on the disk yet.
    bool renameUnsynced = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return text_ || stopping_; });
        if (!text_) return;  // stopping, and everything handed over is written
        const std::string text = std::move(*text_);
        const AtomicFile::InterruptHook interrupt = std::move(interrupt_);
        const std::uint64_t ticket = queued_;
        text_.reset();
        writing_ = true;
        lock.unlock();
        Result result{ticket, false, {}};
        result.written = AtomicFile::Write(path_, text, &result.error, interrupt, AtomicFile::FolderSync::ByCaller);
        renameUnsynced = renameUnsynced || result.written;
        lock.lock();
        // The folder is synced once no newer text waits: the sync after the next rename makes both
        // durable, and until then a crash finds the old file or the new one, whole.
        if (renameUnsynced && !text_) {
            lock.unlock();
            AtomicFile::SyncFolder(path_, interrupt);
            renameUnsynced = false;
            lock.lock();
        }
        writing_ = false;
        result_ = std::move(result);
        done_.notify_all();
    }
}

}  // namespace zubo
