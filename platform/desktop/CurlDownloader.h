#pragma once

#include "platform/Downloader.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zubo {

// Downloads with libcurl on one worker thread of its own, started by the first request, which runs every
// transfer side by side; the main thread only queues requests and, in Poll, takes the finished ones. Only http and
// https, also for redirects (at most 3); only a 2xx answer is a success; the size cap holds while the bytes arrive, so
// a huge answer is never kept. Destruction stops the running transfers at once and drops their callbacks.
class CurlDownloader : public Downloader {
public:
    static constexpr int kMaxRedirects = 3;
    static constexpr int kMaxTransfers = 4;           // at the same time; the rest wait in the queue
    static constexpr double kConnectSeconds = 5.0;    // or the whole timeout, when that is shorter
    static constexpr double kLongestTimeout = 600.0;  // a limit that is not a positive number gets the default

    CurlDownloader();
    ~CurlDownloader() override;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;

    void Get(const std::string& url, const DownloadLimits& limits,
             std::function<void(const DownloadResult&)> done) override;
    void Poll() override;
    std::size_t pending() const override { return callbacks_.size(); }

    // One request on the worker: its curl handle and the bytes so far.
    struct Transfer;

private:
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        DownloadLimits limits;
    };

    // The worker and curl start with the first request: most runs download nothing.
    bool Start();
    void Work();
    void StartWaiting(std::vector<std::unique_ptr<Transfer>>& running);
    void CollectFinished(std::vector<std::unique_ptr<Transfer>>& running);
    void Deliver(std::uint64_t id, DownloadResult result);

    // The main thread's alone: a callback is made, run and destroyed there, never on the worker.
    std::unordered_map<std::uint64_t, std::function<void(const DownloadResult&)>> callbacks_;
    std::uint64_t nextId_ = 1;

    std::mutex mutex_;  // guards waiting_ and finished_
    std::deque<Request> waiting_;
    std::vector<std::pair<std::uint64_t, DownloadResult>> finished_;
    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;  // the CURLM handle; made before the worker starts and freed after it ends
    bool startFailed_ = false;
    std::thread worker_;
};

}  // namespace zubo
