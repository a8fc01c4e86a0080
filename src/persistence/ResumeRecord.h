#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "persistence/AStageManualSave.h"

namespace qm {

// The game as it stood when the app was last sent to the background, so a process the system
// killed there comes back where the player was. Kept apart from the manual saves.
struct ResumeRecord {
    static constexpr std::int32_t CurrentVersion = 1;

    std::int32_t schemaVersion = CurrentVersion;
    // The stage's records, view and open close-ups, in the shape of a manual save slot.
    AStageManualSave game;
    // The game's text at its last manual save, so unsaved progress still counts as unsaved.
    std::optional<std::string> savedState;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("schemaVersion", self.schemaVersion);
        visit("game", self.game);
        visit("savedState", self.savedState);
    }
};

}  // namespace qm
