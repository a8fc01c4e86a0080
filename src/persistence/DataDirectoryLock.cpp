#include "persistence/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace qm {
namespace {

// Per directory: nothing once held, else the refusal, which stays for the process's life.
struct Holdings {
    std::mutex mutex;
    std::map<std::filesystem::path, std::optional<std::string>> outcomes;
};

Holdings& TheHoldings() {
    static Holdings holdings;
    return holdings;
}

struct Attempt {
    std::optional<std::string> refusal;
    // Held, or held by another copy; other failures may pass, so they are tried again.
    bool settled = true;
};

// On success the descriptor stays open, so the lock lasts until the process ends.
Attempt TakeLock(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path file = directory / DataDirectoryLock::FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return {"Cannot open " + file.string() + ": " + std::strerror(errno), false};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return {};
    }
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) {
        return {"Another copy of the game is using " + directory.string() + "; saving is off"};
    }
    return {"Cannot lock " + file.string() + ": " + std::strerror(reason), false};
}

}  // namespace

std::optional<std::string> DataDirectoryLock::Hold(const std::filesystem::path& directory) {
    Holdings& holdings = TheHoldings();
    const std::lock_guard guard(holdings.mutex);
    const std::filesystem::path key = directory.lexically_normal();
    if (const auto known = holdings.outcomes.find(key); known != holdings.outcomes.end()) {
        return known->second;
    }
    Attempt attempt = TakeLock(key);
    if (attempt.refusal) {
        Log::WarningAbout(key, *attempt.refusal);
    }
    if (attempt.settled) {
        holdings.outcomes.emplace(key, attempt.refusal);
    }
    return attempt.refusal;
}

}  // namespace qm
