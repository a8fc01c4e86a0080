#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace qm {
namespace {

AtomicFile::StepHook stepHook = nullptr;

int HookFailure(const char* step, const std::filesystem::path& path) {
    return stepHook == nullptr ? 0 : stepHook(step, path);
}

// The hook may fail the rename as the system would, with its errno.
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const int failure = HookFailure("rename", to); failure != 0) {
        errno = failure;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The reason is read at once: a cleanup call after the failure would overwrite errno. The code
// stays with the failure, so the player can be told a full disk from a read-only folder.
std::system_error SystemError(const std::string& what, const std::filesystem::path& path) {
    return {errno, std::generic_category(), what + " " + path.string()};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A stale companion file, or a link planted in its place, goes; the new file is then created
// exclusively, so nothing but this call can be writing it.
int CreateFresh(const std::filesystem::path& file) {
    AtomicFile::Step("unlink", file);
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        throw SystemError("Cannot remove", file);
    }
    AtomicFile::Step("open", file);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw SystemError("Cannot create", file);
    }
    return fd;
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& file) {
    std::size_t written = 0;
    while (written < text.size()) {
        AtomicFile::Step("write", file);
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SystemError("Cannot write", file);
        }
        written += static_cast<std::size_t>(count);
    }
}

void WriteSyncAndClose(FileDescriptor& fd, std::string_view text,
                       const std::filesystem::path& file) {
    WriteAll(fd.Get(), text, file);
    AtomicFile::Step("fsync", file);
    if (::fsync(fd.Get()) != 0) {
        throw SystemError("Cannot flush", file);
    }
    AtomicFile::Step("close", file);
    if (::close(fd.Release()) != 0) {
        throw SystemError("Cannot close", file);
    }
}

}  // namespace

void AtomicFile::SetStepHook(StepHook hook) {
    stepHook = hook;
}

void AtomicFile::Step(const char* step, const std::filesystem::path& path) {
    if (const int failure = HookFailure(step, path); failure != 0) {
        errno = failure;
        throw SystemError(std::string("Cannot ") + step, path);
    }
}

void AtomicFile::WriteAndSync(const std::filesystem::path& file, std::string_view text) {
    FileDescriptor fd(CreateFresh(file));
    try {
        WriteSyncAndClose(fd, text, file);
    } catch (const std::runtime_error&) {
        // A half-written file must not stay to be mistaken for a complete one.
        ::unlink(file.c_str());
        throw;
    }
}

void AtomicFile::SyncDirectory(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory.empty() ? std::filesystem::path(".") : directory;
    Step("fsync directory", path);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        throw SystemError("Cannot flush directory", path);
    }
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view text,
                       const std::filesystem::path& temporary) {
    WriteAndSync(temporary, text);
    // rename replaces a link at the target itself, never the file it points to.
    if (!Rename(temporary, target)) {
        const std::system_error failure = SystemError("Cannot replace", target);
        ::unlink(temporary.c_str());
        throw failure;
    }
    try {
        SyncDirectory(target.parent_path());
    } catch (const std::runtime_error& error) {
        Log::Warning(std::string("The new ") + target.filename().string() + " is in place, but " +
                     error.what());
    }
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
    Write(target, text, std::filesystem::path(target.string() + ".tmp"));
}

}  // namespace qm
