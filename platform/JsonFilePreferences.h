#pragma once

#include "platform/AtomicFile.h"
#include "platform/JsonBounds.h"
#include "platform/MapPreferences.h"
#include "platform/StoreWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zubo {

class DebugLog;

// The native store: one JSON object in a file, e.g. {"best": 120, "wait": 3.0, "skin": "Wooden"}.
// A file that is damaged (not a JSON object, or far bigger or deeper than any the game writes) is moved aside
// (never deleted or overwritten) and the store starts from the defaults. A file this user may not open is
// left where it is, and the run plays on the defaults without writing over it. Entries of other types are
// skipped. Writes replace the file atomically. Off the frame, Flush only hands the serialized text to a
// writer thread, which makes it durable while the game goes on; Save and WaitUntilWritten wait for it. A build
// without threads (the page) writes on the caller either way.
class JsonFilePreferences final : public MapPreferences {
public:
    // The game writes a few dozen flat entries, a few kilobytes; a file past any of these is damaged.
    static constexpr JsonBounds kBounds{.maxBytes = 4u << 20, .maxDepth = 64, .maxElements = 100000};
    enum class Writes { OnCaller, OffFrame };

    JsonFilePreferences(std::string path, DebugLog& log, Writes writes = Writes::OnCaller);
    // Off the frame: waits for the last write.
    ~JsonFilePreferences() override;

    void Save() override;
    void Flush() override;
    void WaitUntilWritten() override;
    bool HasPendingChanges() const override;

    const std::string& path() const { return path_; }

    // For tests: asked at each step of every write, so a test can count writes or stop one midway.
    // Off the frame it is asked on the writer's thread.
    void SetInterruptHook(AtomicFile::InterruptHook hook) { interrupt_ = std::move(hook); }

private:
    bool Write() override;
    std::string Serialize();
    bool Report(bool written, const std::string& error);
    // Off the frame: notes finished writes, and hands a failed one over again.
    void CollectWriterResult();
    void Load();
    void SetAside(const std::string& problem);
    void LeaveAlone(const std::string& problem);
    std::string FreeDamagedName() const;

    std::string path_;
    DebugLog* log_;
    AtomicFile::InterruptHook interrupt_;
    bool writeFailing_ = false;
    // A damaged file that could not be moved aside, or one that could not be opened, is never replaced,
    // so nothing is written this run.
    bool keepStoredFile_ = false;
    std::unique_ptr<StoreWriter> writer_;
    std::string lastText_;
    std::uint64_t lastTicket_ = 0;
    bool lastFailed_ = false;
};

}  // namespace zubo
