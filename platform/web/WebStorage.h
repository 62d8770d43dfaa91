#pragma once

#include <string>

namespace zubo {

// The data folder in the browser: an IndexedDB-backed folder (IDBFS) the page mounts and reads back
// before the program starts (web/pre.js). Files are written atomically in memory as on the desktop;
// this copies the folder back to IndexedDB. A write-back asked for while one runs follows it, so the
// last state always reaches the database and two never overlap.
class WebStorage {
public:
    explicit WebStorage(std::string watchedFile) : watched_(std::move(watchedFile)) {}

    // Starts a write-back now.
    static void WriteBack();
    // Starts one when the watched file was written since the last; call it after every frame.
    void WriteBackIfChanged();

private:
    struct Stamp {
        unsigned long long inode = 0, size = 0;
        long long modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::string& path);

    std::string watched_;
    Stamp synced_{};
};

}  // namespace zubo
