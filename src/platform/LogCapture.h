#pragma once

#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace qm {

// Collects log entries while it lives; tests assert on exact messages.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view message) const;
    bool ContainsPrefix(LogLevel level, std::string_view prefix) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace qm
