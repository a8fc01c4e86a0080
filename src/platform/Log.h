#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LogLevel { Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The game's only log: English messages to stderr (logcat on Android), and to a sink while a
// test listens.
class Log {
public:
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // A warning about a folder that cannot be used, said once: what fails in it later (the
    // lock, the preferences) has the same cause.
    static void WarningAbout(const std::filesystem::path& folder, std::string_view message);

    // Entries go to this list as well as stderr; nullptr stops capturing.
    static void SetCapture(std::vector<LogEntry>* sink);
    static void SetQuiet(bool quiet);

private:
    static void WriteOut(LogLevel level, std::string_view message);
};

}  // namespace qm
