// The audio event table.
#include "FuzzInput.h"
#include "platform/audio/AudioBank.h"

// Neither the return value nor `problem` is looked at, so a crash or an escaping exception is the
// finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    qm::AudioBank bank;
    std::string problem;
    bank.Load(qm::fuzz::WriteInput("bank.json", data, size), problem);
    return 0;
}
