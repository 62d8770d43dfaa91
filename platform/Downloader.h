#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zubo {

// One finished download, as the main thread receives it.
struct DownloadResult {
    bool ok = false;          // a complete 2xx answer within the limits
    long httpStatus = 0;      // 0 when no answer came
    std::string error;        // why not ok, for the log
    std::string body;         // the bytes, only when ok
    std::string contentType;  // as the server said, may be empty
};

struct DownloadLimits {
    double timeoutSeconds = 10.0;                         // the whole transfer, connection included
    std::size_t maxBytes = std::size_t{4} * 1024 * 1024;  // a larger answer fails without being kept
};

// HTTP(S) GETs off the main thread. A request's callback runs on the main thread, in the frame phase
// `Poll` is called from (the engine's, after input), never during `Get`; it is dropped, not run, when
// the downloader is destroyed first. Callers capture weak references: the requester may be gone.
class Downloader {
public:
    virtual ~Downloader() = default;
    virtual void Get(const std::string& url, const DownloadLimits& limits,
                     std::function<void(const DownloadResult&)> done) = 0;
    // Delivers the results that have arrived; the engine calls it once a frame.
    virtual void Poll() = 0;
    // Requests started and not yet delivered.
    virtual std::size_t pending() const = 0;
};

// The downloader of a build without a network: every request fails, in the next poll.
class NoNetworkDownloader : public Downloader {
public:
    void Get(const std::string& url, const DownloadLimits& limits,
             std::function<void(const DownloadResult&)> done) override;
    void Poll() override;
    std::size_t pending() const override { return waiting_.size(); }

private:
    std::vector<std::function<void(const DownloadResult&)>> waiting_;
};

}  // namespace zubo
