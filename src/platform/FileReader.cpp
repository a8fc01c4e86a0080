/*
 * Opens a file as an SDL stream and reads it through a single owner, which closes the stream when
 * it goes. Open picks the route: a packaged path goes straight to SDL, while a path on disk goes
 * through OpenOnDisk, which checks the descriptor before SDL wraps it. After a successful open the
 * process-wide observer is called, under its own lock. A reader without a stream reads nothing.
 */
#include "platform/FileReader.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace qm {
namespace {

struct Observer {
    std::mutex mutex;
    FileReader::OpenObserver observer;
};

Observer& TheObserver() {
    static Observer observer;
    return observer;
}

// The observer runs with the lock held, so it must not open a file through this class or set
// another observer: either would lock the same mutex again on the same thread.
void Announce(const std::filesystem::path& file) {
    Observer& observer = TheObserver();
    const std::lock_guard lock(observer.mutex);
    if (observer.observer) {
        observer.observer(file);
    }
}

// Why an open file is not one to read, or empty when it is.
std::string RefusalOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::strerror(errno);
    }
    // open() accepts a directory for reading, so it is caught here, with the system's own wording.
    if (S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    return {};
}

// Whole MiB, rounded down: 67108864 bytes gives 64.
std::string LargerThan(std::size_t limit) {
    return "larger than " + std::to_string(limit >> 20U) + " MiB";
}

#ifdef __ANDROID__
// A relative path names an asset inside the APK, which only SDL's own opening can find.
bool IsPackaged(const std::filesystem::path& file) {
    return file.is_relative();
}
#else
bool IsPackaged(const std::filesystem::path& /*file*/) {
    return false;
}
#endif

}  // namespace

FileReader::~FileReader() {
    Close();
}

FileReader::FileReader(FileReader&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        Close();
        stream_ = std::exchange(other.stream_, nullptr);
    }
    return *this;
}

// Opened by descriptor and checked before SDL gets it: non-blocking, so a FIFO without a
// writer returns at once, and the file checked is the one read, with no window to swap it.
SDL_RWops* FileReader::OpenOnDisk(const std::filesystem::path& file, std::string& failure) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = std::strerror(errno);
        return nullptr;
    }
    failure = RefusalOf(fd);
    FILE* stdioFile = failure.empty() ? ::fdopen(fd, "rb") : nullptr;
    if (stdioFile == nullptr) {
        // An empty reason here means the file passed its check and fdopen() failed. The text is
        // taken before close(), which may change errno.
        if (failure.empty()) {
            failure = std::strerror(errno);
        }
        ::close(fd);
        return nullptr;
    }
    // SDL_TRUE hands over the FILE, so closing the stream also closes the FILE and its descriptor.
    // When no stream is made, the FILE still has to be closed here.
    SDL_RWops* stream = SDL_RWFromFP(stdioFile, SDL_TRUE);
    if (stream == nullptr) {
        failure = SDL_GetError();
        std::fclose(stdioFile);
    }
    return stream;
}

bool FileReader::Open(const std::filesystem::path& file, std::string& failure) {
    // The old stream goes first, so a failed open leaves the reader closed.
    Close();
    if (IsPackaged(file)) {
        stream_ = SDL_RWFromFile(file.c_str(), "rb");
        failure = stream_ == nullptr ? SDL_GetError() : "";
    } else {
        stream_ = OpenOnDisk(file, failure);
    }
    if (stream_ != nullptr) {
        Announce(file);
    }
    return stream_ != nullptr;
}

void FileReader::Close() {
    if (stream_ != nullptr) {
        SDL_RWclose(std::exchange(stream_, nullptr));
    }
}

std::int64_t FileReader::Size() const {
    return stream_ == nullptr ? -1 : SDL_RWsize(stream_);
}

std::size_t FileReader::Read(std::span<std::uint8_t> buffer) {
    return stream_ == nullptr || buffer.empty()
               ? 0
               : SDL_RWread(stream_, buffer.data(), 1, buffer.size());
}

bool FileReader::Seek(std::uint64_t position) {
    return stream_ != nullptr && SDL_RWseek(stream_, static_cast<Sint64>(position), RW_SEEK_SET) ==
                                     static_cast<Sint64>(position);
}

std::optional<std::string> FileReader::ReadToEnd(std::size_t limit, std::string& failure) {
    // Refuses early, before reading. The comparison is signed so that an unknown size of -1
    // passes; the check in the loop then holds the limit.
    if (Size() > static_cast<std::int64_t>(limit)) {
        failure = LargerThan(limit);
        return std::nullopt;
    }
    std::string text;
    std::array<std::uint8_t, 65536> buffer{};
    for (;;) {
        // Read gives 0 both at the end and on an error, and SDL keeps old error text, so it is
        // cleared before each read to tell the two apart.
        SDL_ClearError();
        const std::size_t count = Read(buffer);
        if (count == 0) {
            if (const char* error = SDL_GetError(); *error != '\0') {
                failure = error;
                return std::nullopt;
            }
            return text;
        }
        // Checked before appending, so the text never exceeds the limit; exactly `limit` bytes is
        // accepted.
        if (text.size() + count > limit) {
            failure = LargerThan(limit);
            return std::nullopt;
        }
        text.append(reinterpret_cast<const char*>(buffer.data()), count);
    }
}

// The caller now has to close the stream; this reader is left closed.
SDL_RWops* FileReader::Release() {
    return std::exchange(stream_, nullptr);
}

bool FileReader::Exists(const std::filesystem::path& file) {
    if (IsPackaged(file)) {
        // A packaged asset has no path to stat(), so a trial open decides. The observer is not
        // told of it.
        SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
        if (stream != nullptr) {
            SDL_RWclose(stream);
        }
        return stream != nullptr;
    }
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void FileReader::SetOpenObserver(OpenObserver observer) {
    Observer& current = TheObserver();
    const std::lock_guard lock(current.mutex);
    current.observer = std::move(observer);
}

}  // namespace qm
