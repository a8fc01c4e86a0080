#pragma once

#include <string>
#include <vector>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"
#include "persistence/AStageManualSave.h"
#include "persistence/AStageManualSaveList.h"

namespace qm::test {

// A list whose save file text is exactly `bytes` long: `slots` after one first-stage slot
// ("padding") whose label is padded to fit. For tests that reach the store's size limit.
inline std::vector<AStageManualSave> ListOfSize(std::size_t bytes,
                                                std::vector<AStageManualSave> slots) {
    AStageManualSave padding;
    padding.id = "padding";
    padding.progress.Normalize(AStageDefinition{});
    slots.push_back(padding);
    std::vector<nlohmann::ordered_json> stored;
    for (const AStageManualSave& slot : slots) {
        stored.push_back(RecordJson::Write(slot));
    }
    const std::size_t unpadded = AStageManualSaveList::Text(stored).size();
    slots.back().savedAt = std::string(bytes - unpadded, 'x');
    return slots;
}

// The save file text of ListOfSize.
inline std::string SaveFileOfSize(std::size_t bytes, std::vector<AStageManualSave> slots) {
    std::vector<nlohmann::ordered_json> stored;
    for (const AStageManualSave& slot : ListOfSize(bytes, std::move(slots))) {
        stored.push_back(RecordJson::Write(slot));
    }
    return AStageManualSaveList::Text(stored);
}

}  // namespace qm::test
