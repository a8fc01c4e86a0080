#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/AStageManualSave.h"

namespace qm {

struct AStageDefinition;

// The save file's root record, newest slot first.
struct AStageManualSaveList {
    static constexpr std::int32_t CurrentVersion = 2;

    std::int32_t schemaVersion = CurrentVersion;
    std::vector<AStageManualSave> saves;
    // Each of `saves` as it was stored, for a rewrite that carries a slot over unchanged.
    std::vector<nlohmann::ordered_json> stored;
    // Stored slots this build cannot use (a newer record, a value out of range), exactly as
    // they were stored, so a rewrite carries them over for a build that can.
    std::vector<nlohmann::ordered_json> unusable;

    // The usable, normalized slots of a save file's document; nothing when it is not a list
    // this game reads (null, a version other than 1 and 2, or no slots array), so the backup
    // is tried. A slot that cannot be used is kept aside in `unusable`, with a warning when it
    // is broken rather than empty. Throws InvalidDataError when the document itself has the
    // wrong shape.
    static std::optional<AStageManualSaveList> Read(const nlohmann::ordered_json& document,
                                                    const AStageDefinition& definition);

    // A file's text holding these stored slots, in order.
    static std::string Text(std::vector<nlohmann::ordered_json> slots);

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("schemaVersion", self.schemaVersion);
        visit("saves", self.saves);
    }
};

}  // namespace qm
