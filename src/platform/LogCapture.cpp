/*
 * Redirects the global log into its own list from construction to destruction, and answers
 * questions about what was logged.
 */
#include "platform/LogCapture.h"

#include <algorithm>

namespace qm {

LogCapture::LogCapture(bool quiet) {
    Log::SetCapture(&entries_);
    Log::SetQuiet(quiet);
}

// Restores a loud log with no sink rather than the earlier settings, so a nested capture would end
// the outer one too.
LogCapture::~LogCapture() {
    Log::SetCapture(nullptr);
    Log::SetQuiet(false);
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        // The whole message must match; ContainsPrefix suits messages with a variable ending.
        return entry.level == level && entry.message == message;
    });
}

bool LogCapture::ContainsPrefix(LogLevel level, std::string_view prefix) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.starts_with(prefix);
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const LogEntry& entry) { return entry.level == level; }));
}

}  // namespace qm
