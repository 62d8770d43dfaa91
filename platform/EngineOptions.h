#pragma once

#include "platform/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zubo {

class Downloader;
class Preferences;
class UrlOpener;

struct EngineOptions {
    std::uint64_t seed = 1;
    Vec2 screenSize{1080, 1920};  // pixels
    bool echoLog = true;
    // Every log line and every sound played stay in memory, for a tool that reports them all;
    // otherwise only the latest are kept.
    bool keepFullHistory = false;
    // The stored preferences; an in-memory store when none is given.
    std::unique_ptr<Preferences> preferences;
    // Without `preferences`: the native JSON store at this path; empty means an in-memory store.
    std::string preferencesFile;
    // The native store writes on a thread of its own, so a frame never waits for the disk; going to the
    // background and quitting still wait until what was saved is durable.
    bool storeWritesOffFrame = false;
    // The persistent data folder and the temporary cache folder; empty means the user's XDG folders.
    std::string dataFolder;
    std::string cacheFolder;
    // Settings a person writes by hand (remote_settings.json); empty means the user's XDG folder.
    std::string configFolder;
    // Where addresses go and where downloads come from; when empty, addresses are only recorded
    // (RecordingUrlOpener) and every download fails (NoNetworkDownloader).
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<Downloader> downloader;
};

}  // namespace zubo
