#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::runtime_error SystemError(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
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
    Step("open", file);
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        throw SystemError("Cannot open", file);
    }
    std::size_t written = 0;
    while (written < text.size()) {
        Step("write", file);
        const ssize_t count = ::write(fd.Get(), text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SystemError("Cannot write", file);
        }
        written += static_cast<std::size_t>(count);
    }
    Step("fsync", file);
    if (::fsync(fd.Get()) != 0) {
        throw SystemError("Cannot flush", file);
    }
    Step("close", file);
    if (::close(fd.Release()) != 0) {
        throw SystemError("Cannot close", file);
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
    std::error_code error;
    try {
        WriteAndSync(temporary, text);
    } catch (const std::runtime_error&) {
        std::filesystem::remove(temporary, error);
        throw;
    }
    if (const int failure = HookFailure("rename", target); failure != 0) {
        error.assign(failure, std::generic_category());
    } else {
        std::filesystem::rename(temporary, target, error);
    }
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("Cannot replace " + target.string() + ": " + error.message());
    }
    // The new content is in place; a failed flush of the directory only weakens durability.
    try {
        SyncDirectory(target.parent_path());
    } catch (const std::runtime_error& failure) {
        Log::Warning("Wrote " + target.string() + ", but " + failure.what());
    }
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
    Write(target, text, std::filesystem::path(target.string() + ".tmp"));
}

}  // namespace qm
