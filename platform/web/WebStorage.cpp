#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

// The page's script does the copy (web/pre.js), one at a time. (clang-format would split a "===".)
EM_JS(void, zubo_write_back, (), {
    if (typeof zuboWriteBack == 'function') zuboWriteBack();
});

namespace zubo {

void WebStorage::WriteBack() { zubo_write_back(); }

WebStorage::Stamp WebStorage::StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    // An atomic write renames a fresh file over the old one: a new inode each time.
    return {static_cast<unsigned long long>(info.st_ino), static_cast<unsigned long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000};
}

void WebStorage::WriteBackIfChanged() {
    const Stamp now = StampOf(watched_);
    if (now == synced_) return;
    synced_ = now;
    WriteBack();
}

}  // namespace zubo
