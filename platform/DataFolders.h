#pragma once

#include <string>

namespace zubo {

// Where the game keeps its files, by the XDG base directory rules. Each folder is empty when neither the
// XDG variable nor HOME gives an absolute path.
class DataFolders {
public:
    static constexpr const char* kAppFolder = "zubo";
    static constexpr const char* kPreferencesFile = "preferences.json";

    // $XDG_DATA_HOME/zubo, else $HOME/.local/share/zubo.
    static std::string PersistentDataFolder();
    // $XDG_CACHE_HOME/zubo, else $HOME/.cache/zubo.
    static std::string CacheFolder();
    // $XDG_CONFIG_HOME/zubo, else $HOME/.config/zubo: settings a person writes by hand.
    static std::string ConfigFolder();
    // The folder of the running program; empty when the system doesn't say.
    static std::string ExecutableFolder();
    // preferences.json in the persistent data folder.
    static std::string PreferencesPath();

private:
    static std::string Resolve(const char* xdgVariable, const char* underHome);
};

}  // namespace zubo
