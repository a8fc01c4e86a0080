// Both stages' progress records read and repaired as a save slot's are.
#include "FuzzInput.h"
#include "content/RecordJson.h"
#include "session/AStageProgress.h"
#include "session/BStageProgress.h"

namespace {

// Normalize takes the shipped definition for the first stage and nothing for the second, hence the
// context pack. A record that parsed is repaired and then written out again; InvalidDataError is
// an accepted refusal, while other exceptions escape and end the run.
template <typename Progress, typename... Context>
void ReadAndRepair(const std::string& text, const Context&... context) {
    std::string error;
    if (std::optional<Progress> progress = qm::RecordJson::ReadText<Progress>(text, error)) {
        try {
            progress->Normalize(context...);
            qm::RecordJson::Text(*progress);
        } catch (const qm::InvalidDataError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = qm::fuzz::Text(data, size);
    ReadAndRepair<qm::AStageProgress>(text, qm::fuzz::ShippedDefinition());
    ReadAndRepair<qm::BStageProgress>(text);
    return 0;
}
