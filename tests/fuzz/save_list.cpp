// The save store's load path on a damaged main file (no backup).
#include "FuzzInput.h"
#include "persistence/AStageManualSaveStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    const auto file = qm::fuzz::WriteInput(qm::AStageManualSaveStore::FileName, data, size);
    qm::AStageManualSaveStore(file).Load(qm::fuzz::ShippedDefinition());
    return 0;
}
