#pragma once

#include <cstdint>
#include <functional>
#include <limits>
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

    // Why a read gave nothing. Only NotAFile and TooLarge say something about the content; a file that
    // could not be opened or read may be perfectly good, and must be left as it is.
    enum class ReadFailure { None, Missing, CannotOpen, CannotRead, NotAFile, TooLarge };

    // Asked before each step; true stops the write there as a crash would: nothing after it runs, not even
    // the clean-up, and a stop at WriteData leaves half the data in the temporary file. A seam for tests.
    using InterruptHook = std::function<bool(Step)>;

    // For tests, for every write and read of the process: the errno a step fails with, as the system would
    // fail it (a full disk, a read-only folder, a file this user may not open); 0 lets the step run.
    using WriteFault = std::function<int(Step)>;
    using ReadFault = std::function<int(const std::string& path)>;
    static void SetWriteFault(WriteFault fault);
    static void SetReadFault(ReadFault fault);

    // Who makes the rename durable with an fsync of the folder: the write itself, or its caller, who may
    // have a newer write of the same file coming whose own folder sync covers both.
    enum class FolderSync { InWrite, ByCaller };

    // Creates the folder if missing. False, with the reason in *error, when the target was not replaced.
    // A target that is a symbolic link stays one: the file it points to is replaced.
    static bool Write(const std::string& path, std::string_view data, std::string* error = nullptr,
                      const InterruptHook& interrupt = {}, FolderSync folderSync = FolderSync::InWrite);
    // The fsync of the folder a write of path renames into, for a caller that took it on (asked of the
    // hook as the SyncFolder step). A folder that cannot be synced is let be, as in Write.
    static void SyncFolder(const std::string& path, const InterruptHook& interrupt = {});

    // The whole content of a regular file; nullopt, with the reason in *error, otherwise.
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
    // As above, refusing a file of more than maxBytes before reading any of it, and saying why in *failure.
    static std::optional<std::string> Read(const std::string& path, std::uintmax_t maxBytes, std::string* error,
                                           ReadFailure* failure);

    // The stem of the temporary names of path: each write stages its data in a fresh name that starts so.
    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
    // Removes the temporary files a crashed write of path left behind, of this run or an earlier one.
    // Anything else of that name (a folder, say) is left alone, and no longer gets in a write's way.
    static void RemoveStaleTemporaries(const std::string& path);
};

}  // namespace zubo
