#pragma once

#include "platform/AtomicFile.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zubo {

// Writes one file's successive contents on a thread of its own, each through AtomicFile, so the caller
// never waits for the disk. Only the newest content handed over is written: one that arrives while a
// write runs replaces any other still waiting, and the folder is synced once, after the last of a run of
// writes. Results come back to the caller's thread when it asks.
class StoreWriter {
public:
    struct Result {
        std::uint64_t ticket = 0;  // which hand-over it answers
        bool written = false;
        std::string error;
    };

    explicit StoreWriter(std::string path);
    // Finishes the write in progress and the one waiting, then stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues the content; the ticket comes back in its Result. The hook is asked at each step of its write.
    std::uint64_t Submit(std::string text, AtomicFile::InterruptHook interrupt = {});
    // Blocks until nothing is waiting or being written, and what was written is durable.
    void Wait();
    bool Idle() const;
    // The result of the newest write finished since the last call, if any.
    std::optional<Result> TakeResult();

private:
    void Run();

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<std::string> text_;
    AtomicFile::InterruptHook interrupt_;
    std::uint64_t queued_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<Result> result_;
    std::uint64_t tickets_ = 0;
    std::thread thread_;
};

}  // namespace zubo
