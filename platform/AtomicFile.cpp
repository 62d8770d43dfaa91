/*
 * Replaces a whole file by staging the new bytes in a uniquely named sibling, syncing it and
 * renaming it over the target, and reads whole files back under a size limit. Write, SyncFolder
 * and RemoveStaleTemporaries all resolve the path through WriteTarget first, so staging, folder
 * sync and clean-up agree on one folder. Failures travel in errno or an error_code until Fail
 * turns them into text for the caller. The fault hooks are process-wide state behind one mutex,
 * while an interrupt hook belongs to a single call.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubo {

namespace fs = std::filesystem;

namespace {

// Closes the descriptor unless handed over with Release.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so a failing close (some file systems report write errors only here) can be seen.
    bool Close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor cannot close the same number again after
        // another thread has been given it for a different file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads errno, so it must run before any other call that could change it.
std::string LastError() { return std::error_code(errno, std::generic_category()).message(); }

// Guards both hooks, and stays held while one runs: a hook must not set a fault or start a Write
// or Read itself, as this mutex is not recursive.
std::mutex faultMutex;
AtomicFile::WriteFault writeFault;
AtomicFile::ReadFault readFault;

// The errno a test asks this step to fail with, set as the failing call would set it; 0 to run the step.
int InjectedWriteFault(AtomicFile::Step step) {
    std::lock_guard lock(faultMutex);
    const int code = writeFault ? writeFault(step) : 0;
    if (code != 0) errno = code;
    return code;
}

int InjectedReadFault(const std::string& path) {
    std::lock_guard lock(faultMutex);
    const int code = readFault ? readFault(path) : 0;
    if (code != 0) errno = code;
    return code;
}

// A link is followed to the file it names, made yet or not, so the link itself survives the rename.
fs::path WriteTarget(const fs::path& path, std::error_code& ec) {
    constexpr int kMostLinks = 40;  // as the system allows in one lookup
    fs::path target = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        // An error here, such as a target that does not exist yet, also counts as "not a link" and
        // is cleared; a real obstacle shows up in a later step of the write.
        if (!fs::is_symlink(fs::symlink_status(target, ec))) {
            ec.clear();
            return target;
        }
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return {};
        // A relative link counts from the folder that holds it, not from the working directory:
        // data/save pointing at ../real/save becomes data/../real/save.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // Reached when 40 targets in a row were links, which is also how a cycle of links ends.
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

// A name of its own for each write: a leftover of an earlier write, whatever it is, never stands in the way,
// and two writers never share one.
int CreateTemporary(const std::string& stem, std::string& name) {
    static std::atomic<unsigned> counter{0};
    constexpr int kAttempts = 100;
    for (int i = 0; i < kAttempts; ++i) {
        // The process id keeps processes apart and the atomic counter keeps threads apart, giving
        // names such as save.tmp-812-0 and then save.tmp-812-1.
        name = stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // O_EXCL makes the open fail if the name exists, even as a link, so nothing already there
        // is truncated or written through.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; any other error goes back as -1 with errno
        // intact for the message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // One call may take only part of the data: if 4096 of 10000 bytes are accepted, the next
        // round offers the remaining 5904.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is durable only once the folder's entry is on disk; the new content is in place either way,
// so a folder that cannot be synced (some file systems refuse) does not fail the write.
void SyncFolderAt(const fs::path& folder) {
    // A target without a folder part lies in the working directory, hence the dot.
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

void AtomicFile::SetWriteFault(WriteFault fault) {
    std::lock_guard lock(faultMutex);
    writeFault = std::move(fault);
}

void AtomicFile::SetReadFault(ReadFault fault) {
    std::lock_guard lock(faultMutex);
    readFault = std::move(fault);
}

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string* error,
                       const InterruptHook& interrupt, FolderSync folderSync) {
    auto stopsAt = [&](Step step) { return interrupt && interrupt(step); };
    // An empty path or one such as "saves/" is refused before the disk is touched.
    if (!fs::path(path).has_filename()) return Fail(error, "'" + path + "' names no file");
    std::error_code ec;
    const fs::path target = WriteTarget(path, ec);
    if (ec) return Fail(error, "cannot follow the link " + path + ": " + ec.message());
    const fs::path folder = target.parent_path();

    if (stopsAt(Step::CreateFolder)) return Fail(error, "interrupted");
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (!ec && InjectedWriteFault(Step::CreateFolder) != 0) ec.assign(errno, std::generic_category());
        if (ec) return Fail(error, "cannot create the folder " + folder.string() + ": " + ec.message());
    }

    if (stopsAt(Step::OpenTemporary)) return Fail(error, "interrupted");
    std::string temporary;
    // An injected fault gives -1 with errno already set, so the check below treats it like a
    // failed open.
    Descriptor file(InjectedWriteFault(Step::OpenTemporary) != 0 ? -1
                                                                 : CreateTemporary(TemporaryPath(target), temporary));
    if (!file.valid())
        return Fail(error, "cannot create a temporary file beside " + target.string() + ": " + LastError());
    // For failures after the temporary exists. The caller has already built the reason from errno,
    // so the close and unlink here cannot alter it. The descriptor may be closed by then, hence
    // the check. Interrupted steps bypass this and leave the file for RemoveStaleTemporaries.
    auto abandon = [&](std::string reason) {
        if (file.valid()) file.Close();
        ::unlink(temporary.c_str());
        return Fail(error, std::move(reason));
    };

    if (stopsAt(Step::WriteData)) {
        WriteAll(file.get(), data.substr(0, data.size() / 2));
        return Fail(error, "interrupted");
    }
    if (InjectedWriteFault(Step::WriteData) != 0 || !WriteAll(file.get(), data))
        return abandon("cannot write " + temporary + ": " + LastError());

    if (stopsAt(Step::SyncData)) return Fail(error, "interrupted");
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on empty or partial content.
    if (InjectedWriteFault(Step::SyncData) != 0 || ::fsync(file.get()) != 0)
        return abandon("cannot sync " + temporary + ": " + LastError());
    // Closed before the rename, so an error reported only now still leaves the old file in place.
    if (!file.Close()) return abandon("cannot close " + temporary + ": " + LastError());

    if (stopsAt(Step::Replace)) return Fail(error, "interrupted");
    if (InjectedWriteFault(Step::Replace) != 0)
        return abandon("cannot replace " + target.string() + ": " + LastError());
    // Both names are in one folder, so the rename stays within a file system and swaps the content
    // in a single step.
    fs::rename(temporary, target, ec);
    if (ec) return abandon("cannot replace " + target.string() + ": " + ec.message());

    if (folderSync == FolderSync::ByCaller) return true;
    if (stopsAt(Step::SyncFolder)) return Fail(error, "interrupted");
    SyncFolderAt(folder);
    return true;
}

void AtomicFile::SyncFolder(const std::string& path, const InterruptHook& interrupt) {
    if (interrupt && interrupt(Step::SyncFolder)) return;
    std::error_code ec;
    const fs::path target = WriteTarget(path, ec);
    if (!ec) SyncFolderAt(target.parent_path());
}

// The names do not tell a live write from a dead one, so this must not run during a write of the
// same path: it would remove that write's staged file.
void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    std::error_code ec;
    const fs::path target = WriteTarget(path, ec);
    if (ec || !target.has_filename()) return;
    const std::string stem = TemporaryPath(target.filename().string());
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For save.dat, the names save.dat.tmp and save.dat.tmp-812-3 match, but save.dat and
        // save.dat.tmpx do not.
        if (name != stem && name.rfind(stem + "-", 0) != 0) continue;
        const fs::file_type type = it->symlink_status(ec).type();
        // Unlinking a symbolic link removes the link itself, not the file it names.
        if (type == fs::file_type::regular || type == fs::file_type::symlink) ::unlink(it->path().c_str());
        // One entry that cannot be examined must not end the loop, whose condition tests ec.
        ec.clear();
    }
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
    return Read(path, std::numeric_limits<std::uintmax_t>::max(), error, nullptr);
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::uintmax_t maxBytes, std::string* error,
                                            ReadFailure* failure) {
    auto refuse = [&](ReadFailure why, std::string reason) -> std::optional<std::string> {
        if (failure) *failure = why;
        Fail(error, std::move(reason));
        return std::nullopt;
    };
    if (failure) *failure = ReadFailure::None;
    Descriptor file(InjectedReadFault(path) != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return refuse(errno == ENOENT ? ReadFailure::Missing : ReadFailure::CannotOpen, LastError());
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the checks apply to the very file
    // being read even if a write replaces the path meanwhile.
    if (::fstat(file.get(), &info) != 0) return refuse(ReadFailure::CannotRead, LastError());
    if (!S_ISREG(info.st_mode)) return refuse(ReadFailure::NotAFile, "not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes)
        return refuse(ReadFailure::TooLarge,
                      std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    std::string content;
    // The size only saves reallocations; the loop reads until the end of the file, whatever its
    // length has become.
    content.reserve(static_cast<std::size_t>(size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(ReadFailure::CannotRead, LastError());
        if (n == 0) return content;
        // The file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(n) > maxBytes)
            return refuse(ReadFailure::TooLarge, "more than the " + std::to_string(maxBytes) + " bytes allowed");
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace zubo
