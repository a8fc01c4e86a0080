// The title moth's flip-book settings, as a resource.
#include "FuzzInput.h"
#include "platform/Resources.h"
#include "session/TitleMothAnimationSettings.h"

// The `moth` folder is the one root handed to Resources, so the settings file lies at the top of
// it under its own name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    const auto file = qm::fuzz::WriteInput("moth/TitleMothAnimation.json", data, size);
    qm::Resources resources({file.parent_path()});
    qm::TitleMothAnimationSettings::Load(resources);
    return 0;
}
