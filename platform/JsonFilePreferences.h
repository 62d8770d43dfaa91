#pragma once

#include "platform/AtomicFile.h"
#include "platform/MapPreferences.h"

#include <string>

namespace zubo {

class DebugLog;

// The native store: one JSON object in a file, e.g. {"best": 120, "wait": 3.0, "skin": "Wooden"}.
// A file that cannot be read or is not a JSON object is moved aside (never deleted or overwritten) and the
// store starts from the defaults. Entries of other types are skipped. Writes replace the file atomically.
class JsonFilePreferences final : public MapPreferences {
public:
    JsonFilePreferences(std::string path, DebugLog& log);

    const std::string& path() const { return path_; }

    // For tests: asked at each step of every write, so a test can count writes or stop one midway.
    void SetInterruptHook(AtomicFile::InterruptHook hook) { interrupt_ = std::move(hook); }

private:
    bool Write() override;
    void Load();
    void SetAside(const std::string& problem);
    std::string FreeDamagedName() const;

    std::string path_;
    DebugLog* log_;
    AtomicFile::InterruptHook interrupt_;
    bool writeFailing_ = false;
    // A damaged file that could not be moved aside is never replaced, so nothing is written this run.
    bool keepDamagedFile_ = false;
};

}  // namespace zubo
