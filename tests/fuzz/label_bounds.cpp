// The caption list of the storyboard paintings, as a resource.
#include "FuzzInput.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Resources.h"

// Each caption that Read accepts is also patched against the full unit window, so odd sizes that
// get past the reader still reach the rectangle arithmetic in Patch.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    const auto file = qm::fuzz::WriteInput("labels/DesignLabelBounds.json", data, size);
    const qm::Resources resources({file.parent_path()});
    for (const auto& [name, label] : qm::StoryboardLabelCover::Read(resources)) {
        qm::StoryboardLabelCover::Patch(label, {0.0f, 0.0f, 1.0f, 1.0f});
    }
    return 0;
}
