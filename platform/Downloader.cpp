#include "platform/Downloader.h"

namespace zubo {

void NoNetworkDownloader::Get(const std::string& /*url*/, const DownloadLimits& /*limits*/,
                              std::function<void(const DownloadResult&)> done) {
    waiting_.push_back(std::move(done));
}

void NoNetworkDownloader::Poll() {
    // A callback may start another request; it waits for the next poll.
    std::vector<std::function<void(const DownloadResult&)>> due;
    due.swap(waiting_);
    DownloadResult failed;
    failed.error = "this build has no network";
    for (auto& done : due)
        if (done) done(failed);
}

}  // namespace zubo
