/*
 * Makes the two generated strings of a save slot: its random identifier and its local-time label.
 */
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

std::string AStageManualSave::FormatSavedAt(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace qm
