/*
 * Sends a message to two independent places: the capture list, when one is set, and the platform's
 * output, unless quiet is on, so a quiet log still captures. Warnings and errors both go through
 * Write, which makes these two choices before WriteOut formats the line. A process-wide set of
 * folder paths stops repeated warnings about one folder.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

#ifdef __ANDROID__
#include <SDL_log.h>
#endif

namespace qm {
namespace {
std::vector<LogEntry>* captureSink = nullptr;
bool quietOutput = false;
std::mutex foldersMutex;
std::set<std::filesystem::path> foldersWarnedAbout;
}  // namespace

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Log::WarningAbout(const std::filesystem::path& folder, std::string_view message) {
    // Spellings of one path must share a key: "/a/./b/" normalizes to "/a/b/" and then loses its
    // last slash.
    std::filesystem::path key = folder.lexically_normal();
    if (!key.has_filename()) {
        key = key.parent_path();  // "/a/b/" is "/a/b"
    }
    {
        // Guards only the set; it is released before the message is written.
        const std::lock_guard lock(foldersMutex);
        if (!foldersWarnedAbout.insert(key).second) {
            return;
        }
    }
    Warning(message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (captureSink != nullptr) {
        captureSink->push_back({level, std::string(message)});
    }
    if (!quietOutput) {
        WriteOut(level, message);
    }
}

// Android drops what a process writes to stderr; SDL's log reaches logcat there.
void Log::WriteOut(LogLevel level, std::string_view message) {
    // A string_view need not end in a zero byte, so "%.*s" is given the length, as an int.
    const int length = static_cast<int>(message.size());
#ifdef __ANDROID__
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION,
                   level == LogLevel::Error ? SDL_LOG_PRIORITY_ERROR : SDL_LOG_PRIORITY_WARN,
                   "%.*s", length, message.data());
#else
    const char* prefix = level == LogLevel::Error ? "error" : "warning";
    std::fprintf(stderr, "quillmere %s: %.*s\n", prefix, length, message.data());
#endif
}

void Log::SetCapture(std::vector<LogEntry>* sink) {
    captureSink = sink;
}

void Log::SetQuiet(bool quiet) {
    quietOutput = quiet;
}

}  // namespace qm
