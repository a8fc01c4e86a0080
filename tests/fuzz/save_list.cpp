// The save store on a damaged main file (no backup): what it loads, a save on top of it, and
// that the save reads back as the list it was given, the new slot first.
#include <cstdlib>

#include "FuzzInput.h"
#include "persistence/AStageManualSaveStore.h"

namespace {

std::vector<std::string> Ids(const std::vector<qm::AStageManualSave>& saves) {
    std::vector<std::string> ids;
    for (const qm::AStageManualSave& save : saves) {
        ids.push_back(save.id);
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    // A folder of its own each time: a save leaves a backup and set-aside copies behind.
    std::filesystem::remove_all(qm::fuzz::Scratch() / "saves");
    const auto file = qm::fuzz::WriteInput(
        std::filesystem::path("saves") / qm::AStageManualSaveStore::FileName, data, size);
    const qm::AStageDefinition& definition = qm::fuzz::ShippedDefinition();
    qm::AStageManualSaveStore store(file);
    std::vector<qm::AStageManualSave> saves = store.Load(definition);
    qm::AStageManualSave added;
    added.id = "added";
    added.progress.Normalize(definition);
    saves.insert(saves.begin(), added);
    store.Save(saves);
    if (Ids(qm::AStageManualSaveStore(file).Load(definition)) != Ids(saves)) {
        std::abort();
    }
    return 0;
}
