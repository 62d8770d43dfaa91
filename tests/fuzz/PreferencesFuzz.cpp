// The native preferences file: whatever a file holds, the store starts, and what it then writes loads back to
// the same entries.
#include "platform/DebugLog.h"
#include "platform/JsonFilePreferences.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace zubo {
namespace {

namespace fs = std::filesystem;

// One folder per process, emptied after every input and removed at exit.
struct ScratchFolder {
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    fs::path path = fs::temp_directory_path() / ("zubo-prefs-fuzz-" + std::to_string(getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The static is built on the first call, which creates the folder, and destroyed at normal exit,
// which removes it.
const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

// Takes out the contents but leaves the folder itself, since Folder() creates it only on its first
// call.
void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

// The variant holds one type at a time, so at most one of these branches writes, and the entry
// keeps its type.
void Put(Preferences& prefs, const PreferenceEntry& e) {
    if (const int* i = std::get_if<int>(&e.value)) prefs.SetInt(e.key, *i);
    if (const float* f = std::get_if<float>(&e.value)) prefs.SetFloat(e.key, *f);
    if (const std::string* s = std::get_if<std::string>(&e.value)) prefs.SetString(e.key, *s);
}

// A change that leaves every value as it was, so that Save() writes them all.
void Touch(Preferences& prefs, const std::vector<PreferenceEntry>& entries) {
    // With no entry to change, a key is added and deleted again: the store has been written to but
    // still holds nothing.
    if (entries.empty()) {
        prefs.SetInt("touch", 1);
        prefs.DeleteKey("touch");
        return;
    }
    // The first entry takes a value of another type and then its own again, so even a store that
    // ignores equal writes sees a change. An int 5 becomes the text "touch", then 5.
    const PreferenceEntry& e = entries.front();
    if (std::holds_alternative<std::string>(e.value))
        prefs.SetInt(e.key, 1);
    else
        prefs.SetString(e.key, "touch");
    Put(prefs, e);
}

}  // namespace
}  // namespace zubo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubo;
    const fs::path file = Folder() / "prefs.json";
    {
        // The inner scope closes the stream, so the bytes are flushed before the store opens the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DebugLog log;
    log.SetEcho(false);
    std::vector<PreferenceEntry> first;
    {
        JsonFilePreferences prefs(file.string(), log);
        first = prefs.Entries();
        for (const PreferenceEntry& e : first) {
            FuzzCheck(prefs.HasKey(e.key), "a loaded key is there");
            // The fallback ~*i differs from *i for any int, so a lookup that missed the key could
            // not pass: for 5 it is -6.
            if (const int* i = std::get_if<int>(&e.value))
                FuzzCheck(prefs.GetInt(e.key, ~*i) == *i, "an int reads back");
            if (const std::string* s = std::get_if<std::string>(&e.value))
                FuzzCheck(prefs.GetString(e.key) == *s, "a text reads back");
            if (const float* f = std::get_if<float>(&e.value))
                FuzzCheck(prefs.GetFloat(e.key, -*f - 1) == *f, "a number reads back");
        }
        Touch(prefs, first);
        prefs.Save();
        FuzzCheck(!prefs.HasPendingChanges(), "the store writes its file");
    }
    {
        JsonFilePreferences prefs(file.string(), log);
        // The vectors are compared whole, so the order of the entries counts as well as their keys
        // and values.
        FuzzCheck(prefs.Entries() == first, "a written store loads to the same entries");
    }
    Empty(Folder());
    return 0;
}
