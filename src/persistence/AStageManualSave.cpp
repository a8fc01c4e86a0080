#include "persistence/AStageManualSave.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace qm {

std::string AStageManualSave::NewId() {
    std::random_device random;
    // Four 32-bit draws of eight zero-padded digits each, plus the terminator.
    char text[33];
    std::snprintf(text, sizeof(text), "%08x%08x%08x%08x", random(), random(), random(), random());
    return text;
}

std::string AStageManualSave::FormatSavedAt(std::chrono::sys_seconds time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm calendar{};
    // A second too far for the local calendar still gets the universal one's date.
    if (localtime_r(&seconds, &calendar) == nullptr && gmtime_r(&seconds, &calendar) == nullptr) {
        return std::to_string(seconds) + " s";
    }
    char text[48];
    std::snprintf(text, sizeof(text), "%04lld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long long>(calendar.tm_year) + 1900, calendar.tm_mon + 1,
                  calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec);
    return text;
}

// The clock's seconds as they are: as nanoseconds since 1970, which the standard clock counts
// in, they would overflow past the year 2262.
std::string AStageManualSave::SavedAtNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FormatSavedAt(std::chrono::sys_seconds(std::chrono::seconds(now.tv_sec)));
}

}  // namespace qm
