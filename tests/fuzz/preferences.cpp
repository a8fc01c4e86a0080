// The preference file, read and written back.
#include "platform/Preferences.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    qm::Preferences preferences(qm::fuzz::WriteInput("preferences.json", data, size));
    preferences.Load();
    preferences.GetFloat("MasterVolume", 1.0f);
    return 0;
}
