#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "persistence/AStageManualSave.h"

namespace qm {

struct AStageDefinition;

// The save file's root record, newest slot first.
struct AStageManualSaveList {
    static constexpr std::int32_t CurrentVersion = 2;

    std::int32_t schemaVersion = CurrentVersion;
    std::vector<AStageManualSave> saves;

    // The usable, normalized slots of a save file's document; nothing when it is not a list
    // this game reads (null, a version other than 1 and 2, or no slots array), so the backup
    // is tried. A slot that cannot be used is skipped with a warning. Throws
    // InvalidDataError when the document itself has the wrong shape.
    static std::optional<AStageManualSaveList> Read(const nlohmann::ordered_json& document,
                                                    const AStageDefinition& definition);

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("schemaVersion", self.schemaVersion);
        visit("saves", self.saves);
    }
};

}  // namespace qm
