/*
 * Builds the app's per-user paths from environment variables and finds the program's own folder
 * through /proc, which ties it to Linux. Failure is reported as an empty string throughout, and no
 * folder is created here.
 */
#include "platform/DataFolders.h"

#include <cstdlib>
#include <filesystem>

namespace zubo {

namespace {

// The rules ignore an unset, empty or relative value.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return "";
    return value;
}

}  // namespace

std::string DataFolders::PersistentDataFolder() { return Resolve("XDG_DATA_HOME", ".local/share"); }

std::string DataFolders::ExecutableFolder() {
    std::error_code error;
    // The error_code overload reports a failed read without throwing.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::string DataFolders::CacheFolder() { return Resolve("XDG_CACHE_HOME", ".cache"); }

std::string DataFolders::ConfigFolder() { return Resolve("XDG_CONFIG_HOME", ".config"); }

std::string DataFolders::PreferencesPath() {
    const std::string folder = PersistentDataFolder();
    // Without this check the path would be the bare file name, relative to the working directory.
    if (folder.empty()) return "";
    return (std::filesystem::path(folder) / kPreferencesFile).string();
}

std::string DataFolders::Resolve(const char* xdgVariable, const char* underHome) {
    std::filesystem::path base = AbsoluteVariable(xdgVariable);
    // HOME is read only when the XDG variable gave nothing usable.
    if (base.empty()) {
        const std::string home = AbsoluteVariable("HOME");
        if (home.empty()) return "";
        base = std::filesystem::path(home) / underHome;
    }
    return (base / kAppFolder).string();
}

}  // namespace zubo
