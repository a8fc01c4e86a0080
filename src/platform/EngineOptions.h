#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct EngineOptions {
    bool headless = true;
    // Each frame advances time by exactly this much instead of reading the clock.
    std::optional<double> fixedStep;
    std::optional<long long> frameLimit;
    // A play script in a window steps no faster than the target frame rate, as a player would.
    bool paced = false;
    std::filesystem::path dataDirectory;       // empty: QUILLMERE_DATA_DIR, else SDL's pref path
    std::filesystem::path assetsDirectory;     // empty: found beside the executable
    std::filesystem::path generatedDirectory;  // empty: found beside the executable
    // Resources looked up here before the assets' and the pack's; tests swap in small files.
    std::filesystem::path resourcesOverlay;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // A player's window: its place is stored at the end, and restored at start unless the
    // size or full screen was chosen on the command line.
    bool rememberWindow = false;
    bool restoreWindow = false;
    std::filesystem::path screenshotPath;  // written after the last frame
    // A language the game offers ("zh", "en"), over the stored one and the system's.
    std::string language;
    std::vector<std::string> arguments;  // the game's command-line list
};

}  // namespace qm
