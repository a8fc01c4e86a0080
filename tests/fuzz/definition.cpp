// The content definition file.
#include "FuzzInput.h"

// The parsed definition is discarded; an input fails by crashing or by throwing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    qm::AStageDefinition::Load(qm::fuzz::WriteInput("AStageDefinition.json", data, size));
    return 0;
}
