// The preference file, read, changed and written back: the change reads back.
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    // A folder of its own each time: an unreadable file is kept aside there.
    std::filesystem::remove_all(qm::fuzz::Scratch() / "preferences");
    const auto file =
        qm::fuzz::WriteInput(std::filesystem::path("preferences") / "preferences.json", data, size);
    qm::Preferences preferences(file);
    preferences.Load();
    preferences.GetFloat("MasterVolume", 1.0f);
    preferences.SetFloat("Quillmere.Volume", 0.25f);
    if (!preferences.Flush()) {
        std::abort();
    }
    qm::Preferences again(file);
    again.Load();
    if (again.GetFloat("Quillmere.Volume", -1.0f) != 0.25f) {
        std::abort();
    }
    return 0;
}
