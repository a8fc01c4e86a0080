/*
 * Lets one process at a time write in a data directory, through a lock on a file inside it and a
 * process-wide set of the directories already locked. Hold reduces the path to a key, looks in the
 * set, and goes to the file system only on a miss. A success is remembered; a refusal is not, so
 * the next call tries again. Hold and Held share one mutex, so a directory is never locked twice
 * by two threads asking at once.
 */
#include "platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace qm {
namespace {

// The directories this process holds; their lock files stay open until it ends.
struct Holdings {
    std::mutex mutex;
    std::set<std::filesystem::path> held;
};

Holdings& TheHoldings() {
    static Holdings holdings;
    return holdings;
}

StorageFailure SystemFailure(const std::string& what, int reason) {
    const std::system_error error(reason, std::generic_category(), what);
    return {StorageFailure::KindOf(error), error.what()};
}

std::optional<StorageFailure> TakeLock(const std::filesystem::path& directory) {
    std::error_code ignored;
    // An error here needs no report of its own: the open below then fails and gives the reason.
    std::filesystem::create_directories(directory, ignored);
    const std::filesystem::path file = directory / DataDirectoryLock::FileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and with it the
    // lock; O_NOFOLLOW refuses a lock file that is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return SystemFailure("Cannot open " + file.string(), errno);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The descriptor stays open, since closing it would release the lock.
        return std::nullopt;
    }
    // Saved first, because close may overwrite errno.
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) {
        return StorageFailure(StorageFailure::Kind::InUse,
                              "Another copy of the game is using " + directory.string());
    }
    return SystemFailure("Cannot lock " + file.string(), reason);
}

// "dir/" and "dir" are one directory.
std::filesystem::path KeyOf(const std::filesystem::path& directory) {
    // Works on the text alone: "a/./b/" becomes "a/b/", whose empty file name makes parent_path
    // give "a/b". Links are not resolved.
    std::filesystem::path key = directory.lexically_normal();
    return key.has_filename() ? key : key.parent_path();
}

}  // namespace

std::optional<StorageFailure> DataDirectoryLock::Hold(const std::filesystem::path& directory) {
    Holdings& holdings = TheHoldings();
    const std::lock_guard guard(holdings.mutex);
    const std::filesystem::path key = KeyOf(directory);
    if (holdings.held.contains(key)) {
        return std::nullopt;
    }
    std::optional<StorageFailure> refusal = TakeLock(key);
    if (!refusal) {
        holdings.held.insert(key);
    }
    return refusal;
}

bool DataDirectoryLock::Held(const std::filesystem::path& directory) {
    Holdings& holdings = TheHoldings();
    const std::lock_guard guard(holdings.mutex);
    return holdings.held.contains(KeyOf(directory));
}

}  // namespace qm
