#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zubo {

// Whole-file reads and writes. A write goes to a temporary file in the same folder and is renamed over the
// target, so a reader, or the next run after a crash, finds either the old content or the new, never a mix.
class AtomicFile {
public:
    // The steps of a write, in order.
    enum class Step { CreateFolder, OpenTemporary, WriteData, SyncData, Replace, SyncFolder };

    // Asked before each step; true stops the write there as a crash would: nothing after it runs, not even
    // the clean-up, and a stop at WriteData leaves half the data in the temporary file. A seam for tests.
    using InterruptHook = std::function<bool(Step)>;

    // Creates the folder if missing. False, with the reason in *error, when the target was not replaced.
    static bool Write(const std::string& path, std::string_view data, std::string* error = nullptr,
                      const InterruptHook& interrupt = {});

    // The whole content of a regular file; nullopt, with the reason in *error, otherwise.
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);

    // Where Write stages the new content of path.
    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace zubo
