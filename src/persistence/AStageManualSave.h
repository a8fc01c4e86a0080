#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "session/AStageProgress.h"
#include "session/BStageProgress.h"

namespace qm {

// One memory. A slot made in the second stage holds a completed first stage in `progress`;
// after loading, only second-stage slots carry `bProgress`.
struct AStageManualSave {
    std::string id;
    std::string savedAt;  // local "yyyy-MM-dd HH:mm:ss", also the slot's label
    std::int32_t viewIndex = 0;
    bool bookcaseOpen = false;
    bool rugOpen = false;
    bool liliesOpen = false;
    AStageProgress progress;
    std::optional<BStageProgress> bProgress;
    bool isBStage = false;

    // A random 128-bit identifier as 32 lowercase hexadecimal digits.
    static std::string NewId();
    // "yyyy-MM-dd HH:mm:ss" in local time, for any second the clock may say, before 1970 and
    // past the year 2262 (where nanoseconds since 1970 overflow) as well.
    static std::string FormatSavedAt(std::chrono::sys_seconds time);
    // The label of a slot saved now, the clock read in whole seconds.
    static std::string SavedAtNow();

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("savedAt", self.savedAt);
        visit("viewIndex", self.viewIndex);
        visit("bookcaseOpen", self.bookcaseOpen);
        visit("rugOpen", self.rugOpen);
        visit("liliesOpen", self.liliesOpen);
        visit("progress", self.progress);
        visit("bProgress", self.bProgress);
        visit("isBStage", self.isBStage);
    }
};

}  // namespace qm
