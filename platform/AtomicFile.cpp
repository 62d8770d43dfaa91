#include "platform/AtomicFile.h"

#include <cerrno>
#include <filesystem>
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
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string LastError() { return std::error_code(errno, std::generic_category()).message(); }

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is durable only once the folder's entry is on disk; the new content is in place either way,
// so a folder that cannot be synced (some file systems refuse) does not fail the write.
void SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string* error,
                       const InterruptHook& interrupt) {
    auto stopsAt = [&](Step step) { return interrupt && interrupt(step); };
    const fs::path target(path);
    if (!target.has_filename()) return Fail(error, "'" + path + "' names no file");
    const fs::path folder = target.parent_path();
    const std::string temporary = TemporaryPath(path);

    if (stopsAt(Step::CreateFolder)) return Fail(error, "interrupted");
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return Fail(error, "cannot create the folder " + folder.string() + ": " + ec.message());
    }

    if (stopsAt(Step::OpenTemporary)) return Fail(error, "interrupted");
    // A temporary file left by a crash is stale: start afresh rather than follow or append to it.
    ::unlink(temporary.c_str());
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid()) return Fail(error, "cannot create " + temporary + ": " + LastError());
    auto abandon = [&](std::string reason) {
        if (file.valid()) file.Close();
        ::unlink(temporary.c_str());
        return Fail(error, std::move(reason));
    };

    if (stopsAt(Step::WriteData)) {
        WriteAll(file.get(), data.substr(0, data.size() / 2));
        return Fail(error, "interrupted");
    }
    if (!WriteAll(file.get(), data)) return abandon("cannot write " + temporary + ": " + LastError());

    if (stopsAt(Step::SyncData)) return Fail(error, "interrupted");
    if (::fsync(file.get()) != 0) return abandon("cannot sync " + temporary + ": " + LastError());
    if (!file.Close()) return abandon("cannot close " + temporary + ": " + LastError());

    if (stopsAt(Step::Replace)) return Fail(error, "interrupted");
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) return abandon("cannot replace " + path + ": " + ec.message());

    if (stopsAt(Step::SyncFolder)) return Fail(error, "interrupted");
    SyncFolder(folder);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        Fail(error, LastError());
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail(error, "not a regular file");
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(error, LastError());
            return std::nullopt;
        }
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace zubo
