#include "platform/Log.h"

#include <cstdio>

namespace qm {
namespace {
std::vector<LogEntry>* captureSink = nullptr;
bool quietOutput = false;
}  // namespace

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (captureSink != nullptr) {
        captureSink->push_back({level, std::string(message)});
    }
    if (!quietOutput) {
        const char* prefix = level == LogLevel::Error ? "error" : "warning";
        std::fprintf(stderr, "quillmere %s: %.*s\n", prefix, static_cast<int>(message.size()),
                     message.data());
    }
}

void Log::SetCapture(std::vector<LogEntry>* sink) {
    captureSink = sink;
}

void Log::SetQuiet(bool quiet) {
    quietOutput = quiet;
}

}  // namespace qm
